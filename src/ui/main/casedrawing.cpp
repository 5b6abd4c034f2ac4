#include "ui/main/casedrawing.h"

#include <QPainter>

CaseDrawing::CaseDrawing(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

void CaseDrawing::setPart(CaseOutline::Shape shape, const QString& leadOrder) {
    if (shape == shape_ && leadOrder == leadOrder_)
        return; // moving between parts of one case and lead order repaints nothing
    shape_ = shape;
    leadOrder_ = leadOrder;
    setAccessibleName(CaseOutline::spokenLeadOrder(leadOrder));
    update();
}

void CaseDrawing::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    marks_ = CaseOutline::paint(painter, contentsRect(), shape_, leadOrder_, palette());
}
