#pragma once

#include <QLabel>
#include <QUrl>

// A label that acts as a link: centred underlined Arial in the system's highlight colour,
// a pointing hand over it, and clicked() when the left button is pressed and released on it.
// A screen reader sees it as a link to its address.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QUrl& address, QWidget* parent = nullptr);

    QUrl address() const { return address_; }
    // Follows the link as a click does.
    void activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl address_;
    bool pressed_ = false;
};
