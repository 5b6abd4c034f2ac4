#pragma once

#include <QListWidget>

// The search results: one line a match, with the record number as item data. A search
// repaints the list after every match, so it is built to make that cheap: the lines are
// measured once and drawn by ResultLineDelegate, and a repaint happens only when a new line
// changes what the list shows.
//
// A line is chosen by clicking it, and a click never unchooses it: with Ctrl held, the list
// would otherwise drop the selection of the line it hands over.
class ResultList : public QListWidget {
public:
    explicit ResultList(QWidget* parent);

    void addLine(const QString& text, qint32 recordNumber);
    // Repaints what the line added last changed on screen, if anything.
    void repaintChanges();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    bool lastLineChangedView() const;
};
