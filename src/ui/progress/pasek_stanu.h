#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A progress bar: a framed label with a centred "<value>%" caption and a bar drawn over it
// with merge-pen-not, so the bar keeps its colour over the light background and turns the dark
// caption light where it covers it.
//
// Min, Max and Value are write-only for the host. Each write takes effect at once and only
// schedules a repaint; nothing is painted inside a write.
class Pasek_Stanu : public QWidget {
    Q_OBJECT
public:
    // The name the search window's layout knows the control by.
    static constexpr const char* className = "VTL.Pasek_Stanu";

    explicit Pasek_Stanu(QWidget* parent = nullptr);

    void setValue(qint16 value);
    void setMax(qint16 max);
    void setMin(qint16 min);
    void Refresh();

    // For the screen reader's view of the control; the host has no business reading these.
    qint16 value() const { return m_value; }
    qint16 minimum() const { return m_min; }
    qint16 maximum() const { return m_max; }

    // Inspection for tests.
    float barWidth() const { return m_barWidth; }
    float barHeight() const { return m_barHeight; }
    bool barVisible() const { return m_barVisible; }
    QString caption() const { return m_caption; }

    // The control as it is drawn on screen, at its current size.
    QImage renderImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UserControl_Resize();

    qint16 m_value = 0;
    qint16 m_max = 0;
    qint16 m_min = 0;
    bool m_valueWritten = false;
    QString m_caption;
    // Pixel sizes of the bar, kept fractional; its place is always (1, 1).
    float m_barWidth;
    float m_barHeight;
    bool m_barVisible = true;
};
