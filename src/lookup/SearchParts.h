#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

namespace zelt::data {
class Query;
} // namespace zelt::data

namespace zelt::ui {
class ResultGrid;
} // namespace zelt::ui

namespace zelt::lookup {

// What both kinds of search dialog share: those derived from TFrSearch and
// the list searches with boxes of their own.

// The keyboard, seen before the focused control sees it (the dialog's key
// preview): Enter in the result list chooses, Enter anywhere else
// searches, and the Enter itself goes no further; Escape cancels; Down in a
// box that leads to the list moves into it. Watches the application's keys
// while the dialog is shown.
class SearchKeys : public QObject {
    Q_OBJECT
public:
    SearchKeys(QDialog& dialog, QWidget& list);
    ~SearchKeys() override;

    std::function<void()> choose;
    std::function<void()> search;
    // The boxes whose Down arrow moves into the list; none when not set.
    std::function<bool(QWidget* box)> downIntoList;
    // Off while a control of the dialog wants these keys for itself; on
    // when not set.
    std::function<bool()> enabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(bool on);

    QDialog& dialog_;
    QWidget& list_;
    bool watching_ = false;
};

// Runs the search again; when it found rows, the list takes the focus on
// the first one. Answers whether it found rows.
bool reopenSearch(data::Query& search, ui::ResultGrid& list);

// The buttons of a search for a user whose language is not Thai.
void setEnglishButtons(QPushButton* search, QPushButton* choose, QPushButton* cancel);

} // namespace zelt::lookup
