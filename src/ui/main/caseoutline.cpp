#include "ui/main/caseoutline.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QtMath>

#include <algorithm>
#include <array>

namespace {

using Shape = CaseOutline::Shape;

// Every drawing is made in a box of 100 x 80 units, scaled to the area it is given.
constexpr QSizeF Canvas(100, 80);
constexpr double LetterSize = 12; // units, bold
constexpr double NumberSize = 8;

// How a lead runs: from where it leaves the case to its free end, where its letter goes.
struct Lead {
    QPointF root;
    QPointF end;
    QPointF number; // centre of the lead's number
};

// One case as drawn in the canvas; a view from below shows each lead as the point it ends in.
struct Drawing {
    QPainterPath body;        // plastic or the can's flange
    QPainterPath metal;       // a tab, the can's top, a flange
    QPainterPath holes;       // mounting holes, cut out of body and metal
    QList<Lead> leads;        // three, in lead order 1, 2, 3
    QList<QPointF> pins;      // leads seen end on (views from below)
    QList<QPointF> extraPins; // seen end on, unmarked (a can's shield lead)
    double leadWidth = 2.2;
    bool padLeads = false; // surface-mount pads rather than wires
};

QPainterPath roundedTopRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath rect(double left, double top, double right, double bottom) {
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

// Three leads running straight down from a body's lower edge, at the given places.
QList<Lead> leadsDown(double top, double bottom, std::array<double, 3> at,
                      std::array<double, 3> endAt, double numberY) {
    QList<Lead> leads;
    for (int i = 0; i < 3; ++i)
        leads.append({{at[i], top}, {endAt[i], bottom}, {at[i], numberY}});
    return leads;
}

Drawing flatFront() {
    Drawing d;
    d.body = roundedTopRect(QRectF(QPointF(33, 6), QPointF(67, 40)), 7);
    // formed leads, spread to the 2.54 mm pitch as datasheets draw them
    d.leads = leadsDown(40, 62, {40, 50, 60}, {28, 50, 72}, 33);
    return d;
}

Drawing tabFront() {
    Drawing d;
    d.metal = rect(28, 2, 72, 22);
    d.holes = circle({50, 12}, 5);
    d.body = rect(28, 22, 72, 50);
    d.leads = leadsDown(50, 64, {34, 50, 66}, {34, 50, 66}, 44);
    return d;
}

Drawing holeFront() {
    Drawing d;
    d.body = rect(30, 6, 70, 50);
    d.holes = circle({50, 18}, 5);
    d.leads = leadsDown(50, 64, {36, 50, 64}, {36, 50, 64}, 44);
    return d;
}

Drawing largeFront() {
    Drawing d;
    d.body = rect(24, 4, 76, 50);
    d.holes = circle({50, 16}, 6);
    d.leads = leadsDown(50, 64, {32, 50, 68}, {32, 50, 68}, 44);
    d.leadWidth = 2.8;
    return d;
}

// Seen from below: the flange ring, the tab beside lead 1, the leads end on in a ring.
Drawing canBottom(bool shieldLead) {
    Drawing d;
    const QPointF centre(50, 42);
    d.body = circle(centre, 25);
    d.metal = circle(centre, 20);
    // the tab points down to the left, between lead 1 and the empty (or shield) place
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(45);
    d.body = d.body.united(turn.map(rect(-3, 22, 3, 29)));
    const double ring = 12;
    const std::array<double, 3> angles{180, 90, 0}; // leads 1, 2, 3, clockwise from below
    for (double angle : angles) {
        const QPointF at =
            centre +
            QPointF(qCos(qDegreesToRadians(angle)), -qSin(qDegreesToRadians(angle))) * ring;
        d.pins.append(at);
        const QPointF outward = (at - centre) / ring;
        d.leads.append({at, centre + outward * 26, at + outward * 5});
    }
    if (shieldLead)
        d.extraPins.append(centre + QPointF(0, ring));
    return d;
}

// TO3 from below: the flange with its two mounting holes, pins 1 and 2 beside the centre;
// the case itself is the third lead.
Drawing flangeBottom() {
    Drawing d;
    QPolygonF hull;
    // the lozenge around the round body and the two ears of the mounting holes
    for (int step = 0; step < 72; ++step) {
        const double a = qDegreesToRadians(step * 5.0);
        const QPointF dir(qCos(a), qSin(a));
        const std::array<QPointF, 3> candidates{
            QPointF(50, 36) + dir * 24, QPointF(13, 36) + dir * 9, QPointF(87, 36) + dir * 9};
        // the farthest of the three circles in this direction lies on the hull
        const QPointF far =
            *std::max_element(candidates.begin(), candidates.end(), [&dir](QPointF a, QPointF b) {
                return QPointF::dotProduct(a, dir) < QPointF::dotProduct(b, dir);
            });
        hull << far;
    }
    d.body.addPolygon(hull);
    d.body.closeSubpath();
    d.metal = circle({50, 36}, 17);
    d.holes = circle({13, 36}, 4).united(circle({87, 36}, 4));
    for (double x : {39.0, 61.0}) {
        const QPointF at(x, 44);
        d.pins.append(at);
        d.leads.append({at, {x, 66}, {x, 51}});
    }
    // the case: its letter sits on the body above the pins
    d.leads.append({{50, 40}, {50, 30}, {50, 40}});
    return d;
}

Drawing smallSmdTop() {
    Drawing d;
    d.body = rect(32, 26, 68, 50);
    d.padLeads = true;
    d.leadWidth = 6;
    d.leads = {{{38, 50}, {38, 60}, {38, 44}},
               {{62, 50}, {62, 60}, {62, 44}},
               {{50, 26}, {50, 16}, {50, 32}}};
    return d;
}

Drawing tabSmdTop() {
    Drawing d;
    d.metal = rect(38, 6, 62, 24);
    d.body = rect(28, 22, 72, 50);
    d.padLeads = true;
    d.leadWidth = 6;
    d.leads = leadsDown(50, 62, {35, 50, 65}, {35, 50, 65}, 44);
    return d;
}

Drawing dpakTop() {
    Drawing d;
    d.metal = rect(30, 4, 70, 18);
    d.body = rect(28, 16, 72, 50);
    d.padLeads = true;
    d.leadWidth = 6;
    d.leads = leadsDown(50, 62, {36, 50, 64}, {36, 50, 64}, 44);
    d.leads[1].end.setY(54); // the middle lead is cut short: the tab carries it
    return d;
}

Drawing drawingOf(Shape shape) {
    switch (shape) {
    case Shape::FlatFront:
        return flatFront();
    case Shape::TabFront:
        return tabFront();
    case Shape::HoleFront:
        return holeFront();
    case Shape::LargeFront:
        return largeFront();
    case Shape::CanBottom:
        return canBottom(false);
    case Shape::CanBottom4:
        return canBottom(true);
    case Shape::FlangeBottom:
        return flangeBottom();
    case Shape::SmallSmdTop:
        return smallSmdTop();
    case Shape::TabSmdTop:
        return tabSmdTop();
    case Shape::DpakTop:
        return dpakTop();
    }
    Q_UNREACHABLE();
}

// Where a lead's letter goes: beyond its free end, away from where the lead comes from.
QPointF letterCentre(const Lead& lead) {
    QPointF direction = lead.end - lead.root;
    const double length = std::hypot(direction.x(), direction.y());
    if (length > 0)
        direction /= length;
    return lead.end + direction * (LetterSize * 0.62);
}

QRectF textBox(const QFont& font, const QString& text, QPointF centre) {
    const QFontMetricsF metrics(font);
    QRectF box(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(text), metrics.capHeight()));
    box.moveCenter(centre);
    return box;
}

// Draws text with its cap height centred on a point given in device coordinates: the painter
// is not scaled for text, so that letters keep the font's hinting at every size.
QRectF drawCentred(QPainter& p, const QFont& font, const QString& text, QPointF centre) {
    const QRectF box = textBox(font, text, centre);
    p.setFont(font);
    p.drawText(QPointF(box.left(), box.bottom()), text);
    return box;
}

} // namespace

std::optional<CaseOutline::Shape> CaseOutline::of(QStringView caseCode) {
    static const QHash<QString, Shape> shapes{
        {QStringLiteral("TO92"), Shape::FlatFront},
        {QStringLiteral("TO92L"), Shape::FlatFront},
        {QStringLiteral("E-LINE"), Shape::FlatFront},
        {QStringLiteral("KT13"), Shape::FlatFront},
        {QStringLiteral("TO220"), Shape::TabFront},
        {QStringLiteral("TO202"), Shape::TabFront},
        {QStringLiteral("TO126"), Shape::HoleFront},
        {QStringLiteral("TO220F"), Shape::HoleFront},
        {QStringLiteral("TO218"), Shape::LargeFront},
        {QStringLiteral("SOT93"), Shape::LargeFront},
        {QStringLiteral("TO247"), Shape::LargeFront},
        {QStringLiteral("TO3P"), Shape::LargeFront},
        {QStringLiteral("TO3PF"), Shape::LargeFront},
        {QStringLiteral("TO3PL"), Shape::LargeFront},
        {QStringLiteral("TO264"), Shape::LargeFront},
        {QStringLiteral("MT100"), Shape::LargeFront},
        {QStringLiteral("MT200"), Shape::LargeFront},
        {QStringLiteral("TO18"), Shape::CanBottom},
        {QStringLiteral("TO39"), Shape::CanBottom},
        {QStringLiteral("TO5"), Shape::CanBottom},
        {QStringLiteral("TO1"), Shape::CanBottom},
        {QStringLiteral("TO72"), Shape::CanBottom4},
        {QStringLiteral("TO3"), Shape::FlangeBottom},
        {QStringLiteral("TO66"), Shape::FlangeBottom},
        {QStringLiteral("SOT23"), Shape::SmallSmdTop},
        {QStringLiteral("SOT323"), Shape::SmallSmdTop},
        {QStringLiteral("SOT416"), Shape::SmallSmdTop},
        {QStringLiteral("SOT523"), Shape::SmallSmdTop},
        {QStringLiteral("SOT89"), Shape::TabSmdTop},
        {QStringLiteral("SOT223"), Shape::TabSmdTop},
        {QStringLiteral("DPAK"), Shape::DpakTop},
    };
    const auto found = shapes.constFind(caseCode.trimmed().toString().toUpper());
    if (found == shapes.constEnd())
        return std::nullopt;
    return *found;
}

CaseOutline::Marks CaseOutline::paint(QPainter& p, const QRectF& area, Shape shape,
                                      QStringView leadOrder, const QPalette& palette) {
    const Drawing d = drawingOf(shape);
    const double scale = std::min(area.width() / Canvas.width(), area.height() / Canvas.height());
    QTransform toArea;
    toArea.translate(area.center().x(), area.center().y());
    toArea.scale(scale, scale);
    toArea.translate(-Canvas.width() / 2, -Canvas.height() / 2);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QTransform base = p.worldTransform();
    p.setWorldTransform(toArea, true);

    // Leads first, so that the body covers their roots; seen from below, a lead is only the
    // point it ends in, drawn over the body.
    const QColor leadColour = palette.color(QPalette::Dark);
    p.setPen(QPen(leadColour, d.leadWidth, Qt::SolidLine, d.padLeads ? Qt::FlatCap : Qt::RoundCap,
                  Qt::RoundJoin));
    for (const Lead& lead : d.pins.isEmpty() ? d.leads : QList<Lead>()) {
        QPainterPath path(lead.root);
        if (!d.padLeads && lead.end.x() != lead.root.x()) {
            // a formed lead: straight down, then out to its place
            const QPointF bend(lead.root.x(), lead.root.y() + 6);
            path.lineTo(bend);
            path.lineTo(QPointF(lead.end.x(), bend.y() + 6));
        }
        path.lineTo(lead.end);
        p.drawPath(path);
    }
    p.setPen(QPen(palette.color(QPalette::WindowText), 1.0));
    p.setBrush(palette.color(QPalette::Mid));
    p.drawPath(d.body.subtracted(d.holes));
    if (!d.metal.isEmpty()) {
        p.setBrush(palette.color(QPalette::Midlight));
        p.drawPath(d.metal.subtracted(d.holes));
    }
    p.setBrush(palette.color(QPalette::Window));
    p.drawPath(d.holes);
    p.setBrush(leadColour);
    for (QPointF pin : d.pins + d.extraPins)
        p.drawEllipse(pin, 2.2, 2.2);

    // The marks, drawn unscaled at their places so that text is sharp at any size.
    p.setWorldTransform(base);
    QFont letterFont = p.font();
    letterFont.setBold(true);
    letterFont.setPixelSize(std::max(7, qRound(LetterSize * scale)));
    QFont numberFont = p.font();
    numberFont.setPixelSize(std::max(6, qRound(NumberSize * scale)));
    Marks marks;
    p.setPen(palette.color(QPalette::WindowText));
    for (int i = 0; i < d.leads.size() && i < leadOrder.size(); ++i) {
        const Lead& lead = d.leads[i];
        marks.letters << drawCentred(p, letterFont, leadOrder.at(i),
                                     toArea.map(letterCentre(lead)));
        marks.numbers << drawCentred(p, numberFont, QString::number(i + 1),
                                     toArea.map(lead.number));
    }
    p.restore();
    return marks;
}

QString CaseOutline::spokenLeadOrder(QStringView leadOrder) {
    QStringList leads;
    for (qsizetype i = 0; i < leadOrder.size(); ++i)
        leads << QStringLiteral("%1 %2").arg(i + 1).arg(leadOrder.at(i));
    return leads.join(QStringLiteral(", "));
}
