#include "ui/progress/pasek_stanu.h"

#include "catalog/numbertext.h"
#include "ui/progress/progressaccessible.h"
#include "ui/twips.h"

#include <QAccessible>
#include <QPainter>

namespace {

constexpr QSize designSize(twips(2220), twips(255));
constexpr QSize barDesignSize(twips(1095), twips(225));
const QColor barColour(128, 128, 255);

// Fractional bar sizes are drawn rounded to the nearest whole pixel (halves up), so a full
// bar meets the border exactly. Sizes past the control (a Value beyond Max, or Max == Min)
// are cut at its edge; negative and undefined ones draw nothing.
int wholePixels(float length, int limit) {
    if (!(length > 0))
        return 0;
    return length < float(limit) ? qRound(length) : limit;
}

} // namespace

Pasek_Stanu::Pasek_Stanu(QWidget* parent)
    : QWidget(parent), m_caption(QStringLiteral("0%")), m_barWidth(barDesignSize.width()),
      m_barHeight(barDesignSize.height()) {
    // The control's own background, RGB(255, 255, 15), never shows: the label covers every
    // pixel of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(designSize);
    static const bool accessible = (QAccessible::installFactory(&ProgressAccessible::create), true);
    Q_UNUSED(accessible);
}

void Pasek_Stanu::setValue(qint16 value) {
    // A search writes Value once per record; an unchanged value keeps its caption as it is.
    if (!m_valueWritten || value != m_value) {
        m_value = value;
        m_valueWritten = true;
        m_caption = SignedNumberText(value) + u'%';
        update();
        // Only on a change, and only while a screen reader listens: a search writes the value
        // once per record.
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent change(this, value);
            QAccessible::updateAccessibility(&change);
        }
    }
    Refresh();
}

void Pasek_Stanu::setMax(qint16 max) {
    m_max = max;
    Refresh();
}

void Pasek_Stanu::setMin(qint16 min) {
    m_min = min;
    Refresh();
}

// Refresh must run even for an unchanged Value: a resize since the last write left the bar at
// half width.
void Pasek_Stanu::Refresh() {
    const float a = qint16(m_value - m_min);
    const float b = qint16(m_max - m_min);
    const float inner = float(width()) - 2;
    const float barWidth = float(double(a) / double(b) * double(inner));
    const bool barVisible = m_value != m_min;
    if (barWidth == m_barWidth && barVisible == m_barVisible)
        return;
    m_barWidth = barWidth;
    m_barVisible = barVisible;
    update();
}

void Pasek_Stanu::UserControl_Resize() {
    m_barWidth = float(width()) / 2 - 1;
    m_barHeight = float(height()) - 2;
}

QImage Pasek_Stanu::renderImage() const {
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);

    // The label is a text box's: the text-entry background and text colour (white and black
    // in the standard scheme), so the bar over it shows its own colour.
    const QPalette& colours = palette();
    painter.fillRect(image.rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Text));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.drawText(image.rect().adjusted(1, 1, -1, -1), Qt::AlignHCenter | Qt::AlignTop,
                     m_caption);

    if (m_barVisible) {
        painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
        painter.fillRect(1, 1, wholePixels(m_barWidth, image.width() - 1),
                         wholePixels(m_barHeight, image.height() - 1), barColour);
    }
    return image;
}

void Pasek_Stanu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void Pasek_Stanu::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, renderImage());
}
