#include "platform/ui/CaptionHeader.h"

#include <QEvent>

namespace zelt::ui {

CaptionHeader::CaptionHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {}

QStringList CaptionHeader::measuredFor() const {
    QStringList key;
    const QAbstractItemModel* m = model();
    const int sections = count();
    key.reserve(sections + 1);
    key << QString::number(isSortIndicatorShown() ? sortIndicatorSection() : -1);
    for (int section = 0; section < sections; ++section) {
        if (isSectionHidden(section)) {
            key << QString();
            continue;
        }
        QString title = m ? m->headerData(section, orientation(), Qt::DisplayRole).toString() : QString();
        const QVariant font = m ? m->headerData(section, orientation(), Qt::FontRole) : QVariant();
        if (font.isValid())
            title += QLatin1Char('\n') + font.toString();
        key << QLatin1Char('+') + title;
    }
    return key;
}

QSize CaptionHeader::sizeHint() const {
    QStringList key = measuredFor();
    if (!measured_.isValid() || key != measuredFor_) {
        measured_ = QHeaderView::sizeHint();
        measuredFor_ = std::move(key);
    }
    return measured_;
}

// What the titles show: what their height is measured for (texts, fonts,
// which are hidden, the sort mark), how far they are scrolled, where each
// lies, and the rest the model gives a shown title.
QVariantList CaptionHeader::shownAs() const {
    static constexpr int roles[] = {Qt::TextAlignmentRole, Qt::ForegroundRole, Qt::BackgroundRole,
                                    Qt::DecorationRole};
    const QAbstractItemModel* m = model();
    QVariantList key{measuredFor(), offset(), int(sortIndicatorOrder())};
    for (int section = 0; section < count(); ++section) {
        key << sectionViewportPosition(section) << sectionSize(section);
        if (m && !isSectionHidden(section))
            for (const int role : roles)
                key << m->headerData(section, orientation(), role);
    }
    return key;
}

// The rows read anew reset the model, and the item view's layout after it
// repaints every title. Here the titles are drawn again only when they, or
// where they lie, differ from what was drawn last; a change made in between
// (a section resized, a title changed) repaints itself. Highlighted titles
// follow the selection, which a reset clears without a signal: those are
// always drawn again.
void CaptionHeader::doItemsLayout() {
    if (highlightSections()) {
        QHeaderView::doItemsLayout();
        return;
    }
    initializeSections();
    updateGeometries();
    if (shownAs() != painted_)
        viewport()->update();
}

void CaptionHeader::paintEvent(QPaintEvent* event) {
    painted_ = shownAs();
    QHeaderView::paintEvent(event);
}

// Without highlighting, a title looks the same whichever cells are current
// and chosen.
void CaptionHeader::currentChanged(const QModelIndex& current, const QModelIndex& old) {
    if (highlightSections())
        QHeaderView::currentChanged(current, old);
}

void CaptionHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (highlightSections())
        QHeaderView::selectionChanged(selected, deselected);
}

void CaptionHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measured_ = QSize();
        painted_.clear();
    }
    QHeaderView::changeEvent(event);
}

} // namespace zelt::ui
