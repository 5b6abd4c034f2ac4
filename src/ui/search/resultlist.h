#pragma once

#include <QListWidget>

// The search results. A line is chosen by clicking it, and a click never unchooses it: with
// Ctrl held, the list would otherwise drop the selection of the line it hands over.
class ResultList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
