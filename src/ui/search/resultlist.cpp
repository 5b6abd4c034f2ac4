#include "ui/search/resultlist.h"

#include "ui/search/resultlinedelegate.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

// The length of the handle the style draws for the scroll bar as it stands.
int handleLength(const QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.upsideDown = bar->invertedAppearance();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    return bar->orientation() == Qt::Vertical ? handle.height() : handle.width();
}

} // namespace

ResultList::ResultList(QWidget* parent) : QListWidget(parent) {
    // The list paints its own background, so that what lies behind it is not painted again.
    // Lines too long for the list are cut at its edge.
    setUniformItemSizes(true);
    setItemDelegate(new ResultLineDelegate(this));
    setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ResultList::addLine(const QString& text, qint32 recordNumber) {
    auto* entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, recordNumber);
    addItem(entry);
}

void ResultList::repaintChanges() {
    if (!lastLineChangedView())
        return;
    // Laid out first, so that its new lines and scroll bar are painted once; its frame never
    // changes.
    doItemsLayout();
    repaint(contentsRect());
}

// Whether the line just appended changes what the list shows: it lands in the visible rows, or
// the scroll bar appears or its handle shrinks. Once the handle is at its shortest, appending
// changes nothing on screen; laying out and repainting the list for every match regardless
// would cost more than all the rest of a search.
bool ResultList::lastLineChangedView() const {
    const int row = count() - 1;
    if (row * sizeHintForRow(0) < viewport()->height())
        return true;
    const QScrollBar* bar = verticalScrollBar();
    return !bar->isVisible() ||
           handleLength(bar) >
               bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, bar);
}

QItemSelectionModel::SelectionFlags ResultList::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
