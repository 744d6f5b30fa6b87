#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;

namespace zelt::ui {

// The sum line under a grid: one text per column, right-aligned, kept under
// its column as the columns are resized, hidden or scrolled.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QTableView* grid, QWidget* parent = nullptr);

    // The text under a column (by position); empty clears it.
    void setText(int column, const QString& text);
    QString text(int column) const;
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* grid_;
    QHash<int, QString> texts_;
};

} // namespace zelt::ui
