#pragma once

#include <QHeaderView>
#include <QStringList>

namespace zelt::ui {

// The column titles of a grid. Its height is measured from every title's
// text, which costs more than reading a screen of rows; a grid lays itself
// out again each time its rows are read anew. The height is measured again
// only when the titles, which of them are shown, the sort mark or the font
// change.
class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QStringList measuredFor() const;

    mutable QStringList measuredFor_;
    mutable QSize measured_;
};

} // namespace zelt::ui
