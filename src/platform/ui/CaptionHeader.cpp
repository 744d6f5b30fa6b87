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

void CaptionHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measured_ = QSize();
    QHeaderView::changeEvent(event);
}

} // namespace zelt::ui
