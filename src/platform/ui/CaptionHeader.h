#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QVariantList>

namespace zelt::ui {

// The column titles of a grid. Its height is measured from every title's
// text, which costs more than reading a screen of rows; a grid lays itself
// out again each time its rows are read anew. The height is measured again
// only when the titles, which of them are shown, the sort mark or the font
// change. For the same reason the titles are drawn again after the rows are
// read anew only when they differ from what was drawn last.
class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(QWidget* parent);
    QSize sizeHint() const override;
    void doItemsLayout() override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    QStringList measuredFor() const;
    QVariantList shownAs() const;

    mutable QStringList measuredFor_;
    mutable QSize measured_;
    QVariantList painted_;
};

} // namespace zelt::ui
