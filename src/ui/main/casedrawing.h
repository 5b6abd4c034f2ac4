#pragma once

#include "ui/main/caseoutline.h"

#include <QFrame>

// The picture holder of the case frame: draws the case of the record on show with its leads
// numbered and marked. A screen reader hears the lead order as its name.
class CaseDrawing : public QFrame {
public:
    explicit CaseDrawing(QWidget* parent = nullptr);

    void setPart(CaseOutline::Shape shape, const QString& leadOrder);
    // Where the last painting put its marks, in the drawing's coordinates.
    const CaseOutline::Marks& marks() const { return marks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CaseOutline::Shape shape_ = CaseOutline::Shape::FlatFront;
    QString leadOrder_;
    CaseOutline::Marks marks_;
};
