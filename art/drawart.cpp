// Draws the program's pictures. Into the first folder named (the window's resources):
//   vantrel.png      the window icon, 32 x 32 in the 16 classic VGA colours on a transparent
//                    background
//   about.png        the About picture, 280 x 240
// Into the second (the desktop's icons, one composition at every size a desktop asks for):
//   vantrel-N.png    the icon shaded, N x N for N = 16, 32, 48, 64, 128 and 256
//   vantrel.svg      the same drawing as vector graphics, for any other size
// Everything is drawn from code (no source images), so the output is reproducible.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// ------------------------------------------------------------------------------------------------
// Shared helpers

using Stops = std::vector<std::pair<double, QColor>>;

// Gradient stops must rise strictly; stops pushed past the ends are clamped and kept in order.
void setStops(QGradient& g, const Stops& stops) {
    double last = -1;
    for (const auto& [at, colour] : stops) {
        const double t = std::clamp(std::max(at, last + 0.001), 0.0, 1.0);
        if (t <= last)
            continue;
        g.setColorAt(t, colour);
        last = t;
    }
}

// Light falls from the upper left; returns the direction towards it in a part's own frame.
QPointF towardLight(double angleDeg) {
    const double a = qDegreesToRadians(angleDeg);
    const QPointF w(-0.6, -0.8);
    return {w.x() * std::cos(a) + w.y() * std::sin(a), -w.x() * std::sin(a) + w.y() * std::cos(a)};
}

// Shading across a cylinder whose axis runs along x, spanning y0..y1 in the part's frame.
QLinearGradient cylinder(double y0, double y1, QPointF light, const QColor& edge, const QColor& mid,
                         const QColor& shine, const QColor& back) {
    QLinearGradient g(0, y0, 0, y1);
    const double h = 0.5 + 0.36 * light.y();
    setStops(g, {{0.0, edge},
                 {h - 0.22, mid},
                 {h, shine},
                 {h + 0.1, mid},
                 {h + 0.45, edge.darker(130)},
                 {1.0, back}});
    return g;
}

// Flat surface brighter on the side facing the light.
QLinearGradient flatLit(const QRectF& r, QPointF light, const Stops& stops) {
    const QPointF c = r.center();
    const QPointF d(light.x() * r.width() / 2, light.y() * r.height() / 2);
    QLinearGradient g(c + d, c - d);
    setStops(g, stops);
    return g;
}

const QColor epoxyEdge(10, 10, 11), epoxyMid(30, 30, 32), epoxyShine(96, 96, 100);
const QColor metalEdge(58, 61, 67), metalMid(146, 150, 158), metalShine(250, 251, 253);

// A tinned lead: dark rim, grey body, thin highlight on the lit side.
void drawLead(QPainter& p, const QPainterPath& path, double width, QPointF light) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 72, 78), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(178, 182, 188), width * 0.62, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.translate(light * width * 0.18);
    p.setPen(QPen(QColor(246, 248, 250), width * 0.24, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void drawMarking(QPainter& p, const QRectF& box, const QString& text, double pixelSize) {
    QFont f("DejaVu Sans");
    f.setPixelSize(qRound(pixelSize * 4));
    f.setBold(true);
    p.save();
    p.scale(0.25, 0.25); // fonts do not take fractional pixel sizes; draw large and shrink
    p.setFont(f);
    p.setPen(QColor(150, 150, 150, 150));
    p.drawText(QRectF(box.topLeft() * 4, box.size() * 4), Qt::AlignCenter, text);
    p.restore();
}

// ------------------------------------------------------------------------------------------------
// Icon: a black transistor body tilted towards the upper right, three leads to the lower left.
// Drawn in a 32-unit square; `shaded` adds gradients for the large version.

void paintIcon(QPainter& p, bool shaded) {
    p.save();
    p.translate(21.0, 10.5);
    p.rotate(45); // the body's axis points to the upper right, the leads to the lower left
    const double light = -1; // towards the light along the body's cross axis

    for (int i = -1; i <= 1; ++i) {
        QPainterPath lead;
        lead.moveTo(i * 3.0, 3);
        lead.lineTo(i * 3.0, 7);
        lead.lineTo(i * 4.4, 10);
        lead.lineTo(i * 4.4, 20.5);
        if (shaded) {
            drawLead(p, lead, 1.5, QPointF(light, 0));
        } else {
            p.setPen(
                QPen(QColor(0xc0, 0xc0, 0xc0), 1.45, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPath(lead);
        }
    }

    // the body, a short cylinder seen from above its top face
    QPainterPath body;
    body.addRect(QRectF(-5, -5, 10, 10));
    QPainterPath bottom;
    bottom.addEllipse(QPointF(0, 5), 5, 2.2);
    QPainterPath top;
    top.addEllipse(QPointF(0, -5), 5, 2.2);
    body = body.united(bottom).united(top);

    const QColor darkGrey(0x80, 0x80, 0x80);
    if (shaded) {
        p.setPen(QPen(QColor(92, 92, 96), 0.45));
        QLinearGradient g(-5, 0, 5, 0);
        setStops(g, {{0, QColor(34, 34, 36)},
                     {0.16, QColor(78, 78, 82)},
                     {0.3, QColor(24, 24, 26)},
                     {0.75, QColor(6, 6, 7)},
                     {1, QColor(26, 26, 28)}});
        p.setBrush(g);
        p.drawPath(body);
        QRadialGradient tg(QPointF(-2, -5.8), 6);
        setStops(tg, {{0, QColor(70, 70, 74)}, {1, QColor(16, 16, 18)}});
        p.setBrush(tg);
        p.drawPath(top);
        // a catch light on the rim of the top face
        p.setPen(QPen(QColor(210, 210, 214, 170), 0.35, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(-4.6, -7.0, 9.2, 4.0), 150 * 16, 40 * 16);
    } else {
        p.setPen(QPen(darkGrey, 1.0));
        p.setBrush(Qt::black);
        p.drawPath(body);
        p.setBrush(Qt::NoBrush);
        p.drawPath(top);
        p.setPen(QPen(darkGrey, 0.9));
        p.drawLine(QPointF(-2.6, -1.8), QPointF(-2.6, 5.0));
    }
    p.restore();
}

QList<QRgb> vgaPalette() {
    return {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
            0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
            0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
}

// 32 x 32 with the 16 VGA colours plus one transparent entry (the icon's mask).
QImage makeIcon() {
    QImage art(32, 32, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, false);
    }
    // Antialiased edges would pull in colours the drawing never uses: snap every pixel to the
    // grey ramp of the drawing, or to the mask.
    const QList<QRgb> ramp = {0xff000000, 0xff808080, 0xffc0c0c0, 0xffffffff};
    for (int y = 0; y < art.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            if (qAlpha(line[x]) < 110) {
                line[x] = 0;
                continue;
            }
            const int grey = qGray(line[x]);
            line[x] = *std::min_element(ramp.begin(), ramp.end(), [grey](QRgb a, QRgb b) {
                return std::abs(qGray(a) - grey) < std::abs(qGray(b) - grey);
            });
        }
    }
    QList<QRgb> palette = vgaPalette();
    palette.append(qRgba(0, 0, 0, 0));
    return art.convertToFormat(QImage::Format_Indexed8, palette,
                               Qt::ThresholdDither | Qt::ThresholdAlphaDither | Qt::AvoidDither);
}

QImage makeLargeIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    paintIcon(p, true);
    return img;
}

// ------------------------------------------------------------------------------------------------
// About picture

constexpr int super = 3; // drawn at three times the size, then scaled down
const QSize aboutSize(280, 240);

QImage newLayer() {
    QImage img(aboutSize * super, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Soft shadow from a layer's coverage: three box blurs approach a Gaussian.
QImage shadowOf(const QImage& layer, int radius, double opacity) {
    const int w = layer.width(), h = layer.height();
    std::vector<float> a(size_t(w) * h), t(a.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(line[x]) / 255.0f;
    }
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return horizontal ? src[size_t(l) * w + i] : src[size_t(i) * w + l];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(std::clamp(i, 0, n - 1));
            for (int i = 0; i < n; ++i) {
                (horizontal ? dst[size_t(l) * w + i] : dst[size_t(i) * w + l]) =
                    sum / (2 * radius + 1);
                sum += at(std::min(i + radius + 1, n - 1)) - at(std::max(i - radius, 0));
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(a, t, true);
        pass(t, a, false);
    }
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, qRound(a[size_t(y) * w + x] * opacity * 255));
    }
    return shadow;
}

// Draws one loose part on the board with the shadow it casts.
void place(QPainter& board, const std::function<void(QPainter&)>& draw, QPointF shadowOffset,
           double blur, double opacity) {
    QImage layer = newLayer();
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(super, super);
        draw(p);
    }
    board.drawImage(QRectF(shadowOffset, aboutSize),
                    shadowOf(layer, qMax(1, qRound(blur * super)), opacity));
    board.drawImage(QRectF(QPointF(0, 0), aboutSize), layer);
}

struct Placement {
    QPointF pos;
    double angle;
    double scale;
};

void enter(QPainter& p, const Placement& at) {
    p.translate(at.pos);
    p.rotate(at.angle);
    p.scale(at.scale, at.scale);
}

// --- the board ----------------------------------------------------------------------------------

const QColor copperEdge(112, 70, 18), copper(206, 152, 58), copperShine(252, 222, 140);
const QColor silk(236, 228, 210, 215);

void strokeCopper(QPainter& p, const QPainterPath& path, double width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 4, 6, 150), width + 1.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin)); // the mask's lip around the copper
    p.drawPath(path.translated(0.5, 0.6));
    p.setPen(QPen(copperEdge, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(copper, width * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(copperShine.red(), copperShine.green(), copperShine.blue(), 150),
                  width * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-width * 0.15, -width * 0.17));
    p.restore();
}

void roundPad(QPainter& p, QPointF c, double r, double hole) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 4, 6, 150));
    p.drawEllipse(c + QPointF(0.5, 0.6), r + 0.7, r + 0.7);
    QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.45), r * 1.6);
    setStops(g, {{0, copperShine}, {0.35, copper}, {1, copperEdge}});
    p.setBrush(g);
    p.setPen(QPen(copperEdge, 0.5));
    p.drawEllipse(c, r, r);
    if (hole > 0) {
        QRadialGradient hg(c + QPointF(hole * 0.3, hole * 0.35), hole);
        setStops(hg, {{0, QColor(40, 14, 8)}, {0.8, QColor(12, 4, 2)}, {1, QColor(70, 40, 14)}});
        p.setBrush(hg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, hole, hole);
    }
    p.restore();
}

void squarePad(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 4, 6, 150));
    p.drawRect(r.translated(0.5, 0.6).adjusted(-0.6, -0.6, 0.6, 0.6));
    p.setBrush(
        flatLit(r, QPointF(-0.6, -0.8), {{0, copperShine}, {0.35, copper}, {1, copperEdge}}));
    p.setPen(QPen(copperEdge, 0.5));
    p.drawRect(r);
    p.restore();
}

void silkText(QPainter& p, QPointF at, const QString& text, double size, double angle = 0) {
    QFont f("DejaVu Sans");
    f.setPixelSize(qRound(size * 4));
    f.setBold(true);
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.scale(0.25, 0.25);
    p.setFont(f);
    p.setPen(silk);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

// SOT-23 footprint: two pads on one side, one on the other, in the part's frame.
const QPointF sotPadCentres[3] = {{-3.8, 5.4}, {3.8, 5.4}, {0, -5.4}};

void drawBoard(QPainter& p, const std::vector<Placement>& sots) {
    // the laminate under its red solder mask, lit from the upper left
    QRadialGradient base(QPointF(95, 85), 260);
    setStops(base, {{0, QColor(132, 22, 26)}, {0.45, QColor(96, 12, 16)}, {1, QColor(40, 3, 6)}});
    p.fillRect(QRectF(QPointF(0, 0), aboutSize), base);

    // traces, drawn first so that pads sit on their ends
    const std::vector<std::pair<QPainterPath, double>> traces = {
        {polyline({{-5, 86}, {36, 86}, {50, 100}, {50, 130}}), 2.6},
        {polyline({{-5, 112}, {20, 112}, {30, 122}, {30, 183}, {48, 201}, {84, 201}}), 2.0},
        {polyline({{66, 110}, {96, 80}, {160, 80}, {176, 96}, {238, 96}}), 2.0},
        {polyline({{118, 128}, {150, 128}, {166, 144}, {166, 168}}), 1.6},
        {polyline({{94, 240}, {94, 226}, {110, 210}, {150, 210}}), 2.2},
        {polyline({{285, 140}, {252, 140}, {240, 128}, {198, 128}, {186, 116}}), 3.0},
        {polyline({{172, 245}, {172, 232}, {140, 232}}), 1.6},
        {polyline({{6, 240}, {6, 224}, {20, 210}}), 1.6},
        {polyline({{74, 170}, {112, 170}, {124, 182}, {124, 196}}), 1.4},
        {polyline({{285, 118}, {262, 118}, {252, 108}}), 1.6},
    };
    for (const auto& [path, width] : traces)
        strokeCopper(p, path, width);

    // through-hole pads at the trace ends and a few empty transistor footprints
    roundPad(p, {50, 130}, 3.4, 1.3);
    roundPad(p, {66, 110}, 3.0, 1.2);
    roundPad(p, {84, 201}, 3.0, 1.2);
    roundPad(p, {238, 96}, 3.0, 1.2);
    roundPad(p, {118, 128}, 2.8, 1.1);
    roundPad(p, {166, 168}, 2.8, 1.1);
    roundPad(p, {150, 210}, 3.0, 1.2);
    roundPad(p, {140, 232}, 2.8, 1.1);
    roundPad(p, {20, 210}, 2.6, 1.0);
    roundPad(p, {74, 170}, 2.6, 1.0);
    roundPad(p, {124, 196}, 2.6, 1.0);
    roundPad(p, {186, 116}, 3.2, 1.3);
    roundPad(p, {252, 108}, 2.6, 1.0);
    for (QPointF via : {QPointF(36, 150), QPointF(112, 96), QPointF(205, 150), QPointF(262, 165)})
        roundPad(p, via, 1.6, 0.7);

    // an empty TO-92 footprint with its outline and name
    for (int i = 0; i < 3; ++i)
        roundPad(p, QPointF(196 + i * 7.0, 78), 2.4, 0.9);
    p.setPen(QPen(silk, 0.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.moveTo(190, 83);
    outline.arcTo(QRectF(189, 67, 28, 20), 200, -220);
    outline.closeSubpath();
    p.drawPath(outline);
    silkText(p, {222, 88}, "T3", 6);
    silkText(p, {8, 126}, "+12V", 5.5);
    silkText(p, {100, 123}, "R7", 5.5);
    silkText(p, {134, 150}, "T5", 5.5);
    silkText(p, {226, 236}, "GND", 5.5);

    // SOT-23 pads, with the traces that feed them
    for (const Placement& at : sots) {
        p.save();
        enter(p, at);
        for (QPointF c : sotPadCentres)
            squarePad(p, QRectF(c - QPointF(1.9, 2.2), QSizeF(3.8, 4.4)));
        p.setPen(QPen(silk, 0.6));
        p.drawRect(QRectF(-7.5, -3.4, 15, 6.8));
        p.restore();
    }
}

// --- the parts ----------------------------------------------------------------------------------

// TO-92 lying down, leads along +x. Curved back up, or flat face up with its marking.
void drawTo92(QPainter& p, const Placement& at, bool flatUp, const QString& marking) {
    p.save();
    enter(p, at);
    const QPointF light = towardLight(at.angle);
    for (int i = -1; i <= 1; ++i) {
        QPainterPath lead = polyline({{6, i * 4.2}, {12, i * 4.2}, {17, i * 6.8}, {40, i * 6.8}});
        drawLead(p, lead, 1.9, light);
    }
    const QRectF body(-10, -8, 18, 16);
    if (flatUp) {
        p.setPen(QPen(QColor(8, 8, 9), 0.5));
        p.setBrush(cylinder(-8, 8, light, epoxyEdge, epoxyMid, epoxyShine, QColor(44, 28, 30)));
        p.drawRoundedRect(body, 2.5, 2.5);
        const QRectF face = body.adjusted(1.2, 2.2, -0.8, -2.2);
        p.setPen(Qt::NoPen);
        p.setBrush(
            flatLit(face, light,
                    {{0, QColor(52, 52, 55)}, {0.5, QColor(36, 36, 38)}, {1, QColor(24, 24, 26)}}));
        p.drawRoundedRect(face, 1, 1);
        p.save();
        p.translate(face.center());
        p.rotate(-90);
        drawMarking(p, QRectF(-6, -4, 12, 8), marking, 3.0);
        p.restore();
    } else {
        p.setPen(QPen(QColor(8, 8, 9), 0.5));
        p.setBrush(cylinder(-8, 8, light, epoxyEdge, epoxyMid, epoxyShine, QColor(48, 30, 32)));
        p.drawRoundedRect(body, 3, 3);
        // the domed top end catches a little light of its own
        QLinearGradient end(-10, 0, -7, 0);
        setStops(end, {{0, QColor(90, 90, 94, 120)}, {1, QColor(0, 0, 0, 0)}});
        p.setBrush(end);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(body, 3, 3);
    }
    p.restore();
}

// Small metal can (TO-18) lying on its side, leads along +x.
void drawCanLying(QPainter& p, const Placement& at) {
    p.save();
    enter(p, at);
    const QPointF light = towardLight(at.angle);
    for (int i = -1; i <= 1; ++i)
        drawLead(p, polyline({{7, i * 3.6}, {44, i * (3.6 + (i * i) * 0.8)}}), 1.6, light);
    auto metal = [&](double y0, double y1) {
        return cylinder(y0, y1, light, metalEdge, metalMid, metalShine, QColor(120, 86, 86));
    };
    p.setPen(QPen(QColor(44, 46, 50), 0.5));
    p.setBrush(metal(-11.5, 11.5));
    p.drawRoundedRect(QRectF(5, -11.5, 3.2, 23), 1.2, 1.2); // flange
    p.drawRect(QRectF(5.3, -14.5, 2.6, 3.5));               // its tab
    p.setBrush(metal(-9.5, 9.5));
    p.drawRoundedRect(QRectF(-11, -9.5, 16.5, 19), 2.2, 2.2);
    // the flat top, seen almost edge-on
    QLinearGradient top(-12, 0, -8.5, 0);
    setStops(top, {{0, QColor(226, 228, 232)}, {1, QColor(150, 154, 160)}});
    p.setBrush(top);
    p.drawEllipse(QPointF(-10.2, 0), 1.6, 9.3);
    p.restore();
}

// Larger metal can (TO-39) standing on its leads, seen from above at a slant.
void drawCanStanding(QPainter& p, const Placement& at) {
    p.save();
    p.translate(at.pos);
    p.scale(at.scale, at.scale);
    const double rx = 17, ry = 12.5, side = 9;
    QLinearGradient band(-rx, 0, rx, 0);
    setStops(band, {{0, QColor(96, 100, 106)},
                    {0.18, metalShine},
                    {0.3, metalMid},
                    {0.62, metalEdge},
                    {0.9, QColor(86, 70, 72)},
                    {1, QColor(120, 92, 92)}});
    // flange with its tab pointing to the lower left
    p.setPen(QPen(QColor(44, 46, 50), 0.5));
    p.setBrush(band);
    QPainterPath flange;
    flange.addEllipse(QPointF(0, side + 1.5), rx + 2.5, ry + 2);
    QPainterPath tab;
    tab.addRect(QRectF(-2, -3, 6, 6));
    flange = flange.united(QTransform().translate(-15.5, side + 12).rotate(45).map(tab));
    p.drawPath(flange);
    // the side of the can
    QPainterPath body;
    body.addEllipse(QPointF(0, side), rx, ry);
    body.addRect(QRectF(-rx, 0, 2 * rx, side));
    body.addEllipse(QPointF(0, 0), rx, ry);
    body.setFillRule(Qt::WindingFill);
    p.drawPath(body.simplified());
    // the top with its rolled rim
    QRadialGradient top(QPointF(-4, -4), 24, QPointF(-7, -6));
    setStops(top, {{0, QColor(255, 255, 255)},
                   {0.25, QColor(214, 218, 224)},
                   {0.7, QColor(142, 147, 154)},
                   {1, QColor(96, 100, 108)}});
    p.setBrush(top);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawEllipse(QPointF(0, 0), rx - 1.6, ry - 1.3);
    p.setPen(QPen(QColor(70, 74, 80, 140), 0.6));
    p.drawEllipse(QPointF(0.3, 0.3), rx - 2.4, ry - 2);
    p.restore();
}

// TO-220 lying on its back: metal tab with its hole, black body, leads along +y.
void drawTo220(QPainter& p, const Placement& at, const QString& marking) {
    p.save();
    enter(p, at);
    const QPointF light = towardLight(at.angle);
    for (int i = -1; i <= 1; ++i) {
        const double x = i * 9.5;
        drawLead(p, polyline({{x, 9}, {x, 15}}), 4.2, light);
        drawLead(p, polyline({{x, 14}, {x, 54}}), 2.6, light);
    }
    // tab
    QPainterPath tab;
    tab.addRect(QRectF(-18, -44, 36, 28));
    QPainterPath cut;
    cut.addEllipse(QPointF(0, -31), 6.2, 6.2);
    cut.addRect(QRectF(-19, -34, 2.4, 4)); // the side notches
    cut.addRect(QRectF(16.6, -34, 2.4, 4));
    tab = tab.subtracted(cut);
    p.setPen(QPen(QColor(60, 64, 70), 0.6));
    p.setBrush(flatLit(QRectF(-18, -44, 36, 28), light,
                       {{0, QColor(250, 251, 253)},
                        {0.3, QColor(200, 204, 210)},
                        {0.55, QColor(160, 165, 172)},
                        {0.75, QColor(196, 200, 206)},
                        {1, QColor(110, 112, 118)}}));
    p.drawPath(tab);
    // the hole's bored wall, lit on the far side
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.9));
    p.drawArc(QRectF(-6.2, -37.2, 12.4, 12.4),
              (qRadiansToDegrees(std::atan2(light.y(), -light.x())) + 180 - 60) * 16, 120 * 16);
    // body with bevelled edges
    const QRectF body(-18, -21, 36, 31);
    p.setPen(QPen(QColor(6, 6, 7), 0.5));
    p.setBrush(flatLit(body, light, {{0, QColor(64, 64, 68)}, {1, QColor(14, 14, 15)}}));
    p.drawRoundedRect(body, 1.2, 1.2);
    const QRectF face = body.adjusted(2, 2, -2, -2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(flatLit(face, light, {{0, QColor(42, 42, 45)}, {1, QColor(22, 22, 24)}}));
    p.drawRect(face);
    drawMarking(p, face.adjusted(2, 3, -2, -3), marking, 4.2);
    p.restore();
}

// TO-3 power transistor: diamond flange with two mounting holes and a domed cap.
void drawTo3(QPainter& p, const Placement& at) {
    p.save();
    enter(p, at);
    const QPointF light = towardLight(at.angle);
    QPainterPath flange;
    flange.addEllipse(QPointF(0, 0), 33, 33);
    flange.addEllipse(QPointF(-52, 0), 13, 13);
    flange.addEllipse(QPointF(52, 0), 13, 13);
    flange.addPolygon(QPolygonF({{-57, -12},
                                 {-12.7, -30.5},
                                 {12.7, -30.5},
                                 {57, -12},
                                 {57, 12},
                                 {12.7, 30.5},
                                 {-12.7, 30.5},
                                 {-57, 12}}));
    flange.setFillRule(Qt::WindingFill);
    flange = flange.simplified();
    QPainterPath holes;
    holes.addEllipse(QPointF(-52, 0), 5.5, 5.5);
    holes.addEllipse(QPointF(52, 0), 5.5, 5.5);
    flange = flange.subtracted(holes);
    p.setPen(QPen(QColor(50, 52, 58), 0.8));
    p.setBrush(flatLit(QRectF(-66, -34, 132, 68), light,
                       {{0, QColor(236, 238, 242)},
                        {0.28, QColor(176, 180, 188)},
                        {0.45, QColor(214, 218, 224)},
                        {0.7, QColor(132, 136, 144)},
                        {1, QColor(92, 94, 100)}}));
    p.drawPath(flange);
    // a bright rim on the flange edge towards the light
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    p.drawPath(flange.translated(light * 0.6).intersected(flange));

    // the cap: a short cylinder with a flat top, seen slightly from the side
    const double r = 26;
    QPainterPath wall;
    wall.addEllipse(QPointF(0, 0), r + 1.5, r + 1.5);
    p.setPen(QPen(QColor(40, 42, 46, 160), 1.2));
    p.setBrush(QColor(70, 72, 78));
    p.drawPath(wall); // the crimped seam around the cap's foot
    const QPointF topCentre = -light * 3.5;
    QLinearGradient side(-light * r, light * r);
    setStops(side, {{0, QColor(246, 247, 250)},
                    {0.35, QColor(170, 174, 182)},
                    {0.7, QColor(96, 100, 108)},
                    {1, QColor(60, 62, 68)}});
    QPainterPath capSide;
    capSide.addEllipse(QPointF(0, 0), r, r);
    capSide.addEllipse(topCentre, r - 3, r - 3);
    capSide.setFillRule(Qt::WindingFill);
    p.setBrush(side);
    p.setPen(QPen(QColor(40, 42, 46), 0.6));
    p.drawPath(capSide.simplified());
    QRadialGradient top(topCentre + light * 9, r * 1.5, topCentre + light * 12);
    setStops(top, {{0, QColor(255, 255, 255)},
                   {0.2, QColor(226, 229, 234)},
                   {0.6, QColor(160, 164, 172)},
                   {1, QColor(104, 108, 116)}});
    p.setBrush(top);
    p.drawEllipse(topCentre, r - 3, r - 3);
    p.save();
    p.translate(topCentre);
    QFont f("DejaVu Sans");
    f.setPixelSize(28);
    f.setBold(true);
    p.scale(0.25, 0.25);
    p.setFont(f);
    p.setPen(QColor(70, 74, 82, 120));
    p.drawText(QRectF(-80, -40, 160, 80), Qt::AlignCenter, "VT3055\n7841");
    p.restore();
    p.restore();
}

// SOT-23 soldered on its pads.
void drawSot23(QPainter& p, const Placement& at) {
    p.save();
    enter(p, at);
    const QPointF light = towardLight(at.angle);
    for (QPointF c : sotPadCentres) {
        const double dir = c.y() > 0 ? 1 : -1;
        // solder fillet, then the gull-wing lead
        QRadialGradient s(c + QPointF(-0.5, -0.5 * dir), 2.6);
        setStops(
            s,
            {{0, QColor(246, 246, 248)}, {0.5, QColor(170, 172, 178)}, {1, QColor(110, 112, 118)}});
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(QRectF(c - QPointF(1.7, 1.8), QSizeF(3.4, 3.6)), 1.4, 1.4);
        drawLead(p, polyline({{c.x(), c.y() - dir * 3}, {c.x(), c.y() + dir * 0.8}}), 1.5, light);
    }
    const QRectF body(-5.8, -3.3, 11.6, 6.6);
    p.setPen(QPen(QColor(6, 6, 7), 0.4));
    p.setBrush(flatLit(body, light, {{0, QColor(70, 70, 74)}, {1, QColor(16, 16, 17)}}));
    p.drawRect(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    p.drawRect(body.adjusted(0.9, 0.9, -0.9, -0.9));
    drawMarking(p, body.adjusted(1, 1, -1, -1), "1K", 3.2);
    p.restore();
}

// --- the title ----------------------------------------------------------------------------------

void drawTitle(QPainter& board) {
    QFont f("Z003"); // a chancery script; any italic serif stands in when it is missing
    f.setStyleHint(QFont::Serif);
    f.setItalic(true);
    f.setPixelSize(76 * super);
    QPainterPath text;
    text.addText(0, 0, f, "Vantrel");
    const QRectF box = text.boundingRect();
    QTransform place;
    place.translate(140 * super, 40 * super);
    place.rotate(-5);
    place.translate(-box.center().x(), -box.center().y());
    text = place.map(text);

    // drop shadow onto the board
    QImage layer = newLayer();
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(text, Qt::black);
    }
    board.drawImage(QRectF(QPointF(2.5, 3.5), aboutSize), shadowOf(layer, 3 * super, 0.85));

    board.save();
    board.scale(1.0 / super, 1.0 / super);
    // a pale rim keeps the blue readable on the dark board
    board.setPen(
        QPen(QColor(214, 228, 255), 4.2 * super, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    board.setBrush(Qt::NoBrush);
    board.drawPath(text);
    board.setPen(QPen(QColor(8, 22, 84), 2.0 * super, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    board.drawPath(text);
    const QRectF tb = text.boundingRect();
    QLinearGradient fill(tb.topLeft(), tb.bottomLeft());
    setStops(fill, {{0, QColor(150, 206, 255)},
                    {0.35, QColor(40, 120, 240)},
                    {0.7, QColor(16, 62, 196)},
                    {1, QColor(10, 36, 140)}});
    board.fillPath(text, fill);
    // a gloss over the upper half of the letters
    board.setClipPath(text);
    QLinearGradient gloss(tb.topLeft(), QPointF(tb.left(), tb.center().y()));
    setStops(gloss, {{0, QColor(255, 255, 255, 150)}, {1, QColor(255, 255, 255, 0)}});
    board.fillRect(QRectF(tb.left(), tb.top(), tb.width(), tb.height() * 0.45), gloss);
    board.restore();
}

// --- the whole picture --------------------------------------------------------------------------

QImage makeAbout() {
    QImage big(aboutSize * super, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(super, super);

    const std::vector<Placement> sots = {{{28, 98}, -8, 1.3}, {{246, 100}, 90, 1.3}};
    drawBoard(p, sots);

    const QPointF lying(1.2, 1.6);
    place(
        p,
        [&](QPainter& q) {
            for (const auto& s : sots)
                drawSot23(q, s);
        },
        {0.5, 0.7}, 0.6, 0.7);
    place(
        p,
        [](QPainter& q) {
            drawTo3(q, {{218, 192}, -24, 0.84});
        },
        {3.5, 4.5}, 3.0, 0.75);
    place(
        p,
        [](QPainter& q) {
            drawTo220(q, {{50, 150}, 24, 0.9}, "BD\n243");
        },
        lying * 1.5, 1.6, 0.8);
    place(
        p,
        [](QPainter& q) {
            drawTo92(q, {{184, 156}, 128, 1.2}, true, "BC\n547");
        },
        lying, 1.4, 0.8);
    place(
        p,
        [](QPainter& q) {
            drawTo92(q, {{128, 122}, -24, 1.25}, false, "");
        },
        lying, 1.4, 0.8);
    place(
        p,
        [](QPainter& q) {
            drawTo92(q, {{66, 222}, 8, 1.1}, false, "");
        },
        lying, 1.4, 0.8);
    place(
        p,
        [](QPainter& q) {
            drawCanLying(q, {{240, 130}, 215, 1.05});
        },
        lying, 1.4, 0.8);
    place(
        p,
        [](QPainter& q) {
            drawCanStanding(q, {{112, 176}, 0, 1.1});
        },
        {5, 6}, 3.2, 0.75);
    drawTitle(p);

    // light fall-off towards the corners, as through a lens
    QRadialGradient vignette(QPointF(130, 110), 200);
    setStops(vignette, {{0.55, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 130)}});
    p.fillRect(QRectF(QPointF(0, 0), aboutSize), vignette);
    p.end();

    QImage out = big.scaled(aboutSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    // film grain, seeded so that every run gives the same file
    std::mt19937 random(2024);
    std::normal_distribution<double> grain(0, 3.2);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int n = qRound(grain(random));
            auto c = [n](int v) { return std::clamp(v + n, 0, 255); };
            line[x] = qRgb(c(qRed(line[x])), c(qGreen(line[x])), c(qBlue(line[x])));
        }
    }
    return out;
}

bool save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

// The shaded icon as SVG, drawn by the same code in its 32-unit square.
bool saveScalableIcon(const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("Vantrel"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, true);
    p.end();
    std::printf("%s scalable\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawart <picture folder> <icon folder>\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    bool ok = save(makeIcon(), pictures, "vantrel.png") && save(makeAbout(), pictures, "about.png");
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = ok && save(makeLargeIcon(size), icons, QStringLiteral("vantrel-%1.png").arg(size));
    ok = ok && saveScalableIcon(icons, QStringLiteral("vantrel.svg"));
    return ok ? 0 : 1;
}
