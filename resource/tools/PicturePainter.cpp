/*
 * Draws every resource picture of the program in code, using QPainter on transparent images. Each
 * small helper draws one kind of picture into a fresh image from blank, with antialiasing set by
 * begin, and returns it. The colour constants are shared among the helpers. all_pictures pairs
 * each image with its file name: a fixed list of 24, plus one filled check box for each of the 16
 * outputs. Nothing is written to disk here; the caller saves the list.
 */
#include "PicturePainter.h"

#include "DeviceTables.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <initializer_list>

namespace {

// One out%n_checked picture per output, with n from 1 to 16.
constexpr int kOutputCount = 16;
const QColor kAccent("#219bf7");
const QColor kAccentDark("#0168b6");
const QColor kLight("#f4f4f4");
const QColor kGrey("#858586");
const QColor kDarkGrey("#5a5c63");
const QColor kTitleInk("#2b2d33");
const QColor kWarn("#f5b82e");
const QColor kMuted("#f54a4a");
// Fills darker than this carry a light check mark.
constexpr int kDarkFillLightness = 100;

// Unpainted pixels stay fully transparent in the saved picture.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Binds the painter to the image. The painter ends painting when it is destroyed at the end of
// each drawing function.
void begin(QPainter& p, QImage& image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
}

// Round caps and joins keep stroke ends and corners smooth at small sizes.
QPen round_pen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// The strokes of the letters T, A, V, R, O in a box 0.7 wide and 1 high.
QVector<QPolygonF> letter_strokes(QChar letter)
{
    // Letters other than T, A, V and R give no strokes; O is drawn as an ellipse by draw_word.
    switch (letter.unicode()) {
    case 'T':
        return {poly({{0, 0}, {0.7, 0}}), poly({{0.35, 0}, {0.35, 1}})};
    case 'A':
        return {poly({{0, 1}, {0.35, 0}, {0.7, 1}}), poly({{0.14, 0.62}, {0.56, 0.62}})};
    case 'V':
        return {poly({{0, 0}, {0.35, 1}, {0.7, 0}})};
    case 'R':
        return {poly({{0, 1}, {0, 0}, {0.48, 0}, {0.66, 0.12}, {0.66, 0.38}, {0.48, 0.5}, {0, 0.5}}),
                poly({{0.32, 0.5}, {0.7, 1}})};
    default:
        return {};
    }
}

// Writes a word of the letters above with its top-left corner at origin.
void draw_word(QPainter& p, const QString& word, QPointF origin, double height, const QPen& pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Each letter is 0.7 × height wide, so an advance of 0.95 × height leaves a gap of 0.25 ×
    // height. At height 36 the advance is 34.2 and each letter is 25.2 wide.
    const double advance = height * 0.95;
    for (int i = 0; i < word.size(); ++i) {
        const QPointF at = origin + QPointF(i * advance, 0);
        // O fills the same 0.7 by 1 box as the stroked letters.
        if (word[i] == QLatin1Char('O')) {
            p.drawEllipse(QRectF(at, QSizeF(0.7 * height, height)));
            continue;
        }
        for (const QPolygonF& stroke : letter_strokes(word[i])) {
            QPolygonF scaled;
            // Unit-box points are scaled by height and moved to the letter's origin. For example,
            // R's (0.48, 0) at height 10 lands 4.8 to the right of the origin. A letter with no
            // strokes still takes its advance.
            for (const QPointF& pt : stroke)
                scaled << at + pt * height;
            p.drawPolyline(scaled);
        }
    }
}

QImage warning_sign()
{
    QImage image = blank(64, 64);
    QPainter p;
    begin(p, image);
    // The outline is a darker shade of the fill.
    p.setPen(round_pen(kWarn.darker(120), 3));
    p.setBrush(kWarn);
    p.drawPolygon(poly({{32, 5}, {60, 57}, {4, 57}}));
    p.setPen(round_pen(QColor("#1c1d1c"), 6));
    p.drawLine(QPointF(32, 22), QPointF(32, 40));
    p.drawPoint(QPointF(32, 49));
    return image;
}

QImage info_sign()
{
    QImage image = blank(64, 64);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(kAccentDark, 3));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(4, 4, 56, 56));
    p.setPen(round_pen(Qt::white, 6));
    p.drawPoint(QPointF(32, 19));
    p.drawLine(QPointF(32, 29), QPointF(32, 47));
    return image;
}

QImage logo(int w, int h, const QColor& ink, bool with_wave)
{
    QImage image = blank(w, h);
    QPainter p;
    begin(p, image);
    // With the wave, the letters take 0.45 of the height, starting 0.12 down, which leaves room
    // below. Without it, they take 0.62 and are centred vertically.
    const double letter_height = with_wave ? h * 0.45 : h * 0.62;
    const double top = with_wave ? h * 0.12 : (h - letter_height) / 2;
    // For infologo (240 × 80, with wave) the letters are 36 high, start at (24, 9.6) with a pen of
    // 4, and the word ends near x 186. The pen never thins below 1.5.
    draw_word(p, QStringLiteral("TAVRO"), QPointF(h * 0.3, top), letter_height,
              round_pen(ink, std::max(1.5, letter_height / 9)));
    if (with_wave) {
        QPainterPath wave;
        const double base = h * 0.8;
        wave.moveTo(h * 0.3, base);
        // Eight cubic humps run along y = 0.8 × h, from x = 0.3 × h to w − 0.3 × h, each rising
        // and falling by 0.1 × h. For infologo each hump is 24 wide around y 64, with control
        // points at 56 and 72.
        for (int i = 0; i < 8; ++i) {
            const double x = h * 0.3 + i * (w - h * 0.6) / 8;
            const double step = (w - h * 0.6) / 8;
            wave.cubicTo(x + step / 3, base - h * 0.1, x + 2 * step / 3, base + h * 0.1, x + step, base);
        }
        p.setPen(round_pen(kAccent, 2));
        p.drawPath(wave);
    }
    return image;
}

QImage title_glyph(char kind, const QColor& ink)
{
    QImage image = blank(24, 24);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // '-' gives a bar, 'o' a square, and any other kind a cross.
    switch (kind) {
    case '-': p.drawLine(QPointF(5, 12), QPointF(19, 12)); break;
    case 'o': p.drawRect(QRectF(5, 5, 14, 14)); break;
    default:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
    return image;
}

void draw_speaker(QPainter& p, const QColor& ink)
{
    p.setPen(round_pen(ink, 1.5));
    p.setBrush(ink);
    p.drawPolygon(poly({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}}));
}

QImage voice_icon()
{
    QImage image = blank(32, 32);
    QPainter p;
    begin(p, image);
    draw_speaker(p, kLight);
    // The speaker's kLight pen of 1.5 is kept for the two sound arcs.
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree: each arc starts at −60° and sweeps 120°, centred
    // on the right.
    p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
    p.drawArc(QRectF(13, 6, 14, 20), -60 * 16, 120 * 16);
    return image;
}

QImage mute_icon()
{
    QImage image = blank(32, 32);
    QPainter p;
    begin(p, image);
    draw_speaker(p, kLight);
    p.setPen(round_pen(kMuted, 2.5));
    p.drawLine(QPointF(20, 11), QPointF(29, 21));
    p.drawLine(QPointF(29, 11), QPointF(20, 21));
    return image;
}

// A null fill draws an empty grey box; a colour draws a filled box with a check mark.
QImage check_box(const QColor* fill)
{
    QImage image = blank(24, 24);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(fill ? *fill : kGrey, 2));
    p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(2, 2, 20, 20), 3, 3);
    if (fill) {
        // QColor lightness runs from 0 to 255. A fill of lightness 80 gets a kLight mark, and one
        // of 180 gets the near-black mark.
        const QColor ink = fill->lightness() < kDarkFillLightness ? kLight : QColor("#1c1d1c");
        p.setPen(round_pen(ink, 3));
        p.drawPolyline(poly({{6, 12}, {10, 16}, {18, 7}}));
    }
    return image;
}

// Only the mark, with no box, for the checked states.
QImage check_mark(const QColor& ink)
{
    QImage image = blank(18, 18);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(ink, 2.5));
    p.drawPolyline(poly({{3, 9.5}, {7, 13.5}, {15, 4.5}}));
    return image;
}

QImage mix_cell(bool enabled)
{
    QImage image = blank(24, 24);
    QPainter p;
    begin(p, image);
    const QColor ink = enabled ? kAccent : kDarkGrey;
    // The ring is a lighter shade of the dot's colour.
    p.setPen(round_pen(ink.lighter(130), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(7, 7, 10, 10));
    return image;
}

QImage toggle_switch(bool on)
{
    QImage image = blank(104, 34);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? kAccent : kDarkGrey);
    // The track spans x 27 to 77. The 24-wide knob sits at 25 to 49 when off or 55 to 79 when on,
    // overhanging each end by 2.
    p.drawRoundedRect(QRectF(27, 7, 50, 20), 10, 10);
    p.setBrush(kLight);
    p.drawEllipse(QRectF(on ? 55 : 25, 5, 24, 24));
    return image;
}

QImage folder_icon(const QColor& ink)
{
    QImage image = blank(24, 24);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    // A folder outline with an upward arrow inside.
    p.drawPolygon(poly({{3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}}));
    p.drawLine(QPointF(12, 10.5), QPointF(12, 17));
    p.drawPolyline(poly({{9, 13}, {12, 10.5}, {15, 13}}));
    return image;
}

QImage down_arrow(const QColor& ink)
{
    QImage image = blank(12, 8);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(poly({{1, 1.5}, {11, 1.5}, {6, 7}}));
    return image;
}

QImage slider_handle(int w, int h, bool vertical)
{
    QImage image = blank(w, h);
    QPainter p;
    begin(p, image);
    p.setPen(round_pen(QColor("#959595"), 1));
    p.setBrush(QColor("#cdcdcd"));
    // The half-pixel inset puts the 1-pixel outline on pixel centres inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    p.setPen(round_pen(kAccent, 2));
    // A vertical handle gets a horizontal line across its middle, and a horizontal handle gets a
    // vertical line. vhandle (14 × 24) draws from (3, 12) to (11, 12).
    if (vertical)
        p.drawLine(QPointF(3, h / 2.0), QPointF(w - 3, h / 2.0));
    else
        p.drawLine(QPointF(w / 2.0, 3), QPointF(w / 2.0, h - 3));
    return image;
}

} // namespace

// Builds the 24 fixed pictures, then appends the 16 output boxes, 40 in all, in that order.
QList<PicturePainter::Picture> PicturePainter::all_pictures()
{
    QList<Picture> pictures = {
        {"warnning.png", warning_sign()},
        {"info.png", info_sign()},
        {"infologo.png", logo(240, 80, kAccent, true)},
        {"winLogo.png", logo(120, 26, kTitleInk, false)},
        {"minimize.ico", title_glyph('-', kTitleInk)},
        {"maxmize.ico", title_glyph('o', kTitleInk)},
        {"close.ico", title_glyph('x', kTitleInk)},
        {"title_close.ico", title_glyph('x', kLight)},
        {"voice.png", voice_icon()},
        {"mute.png", mute_icon()},
        {"unchecked.png", check_box(nullptr)},
        {"checked.png", check_mark(kLight)},
        {"checked_hover.png", check_mark(kAccent)},
        {"checked_disabled.png", check_mark(kGrey)},
        {"mixenable.png", mix_cell(true)},
        {"mixdisable.png", mix_cell(false)},
        {"on.png", toggle_switch(true)},
        {"off.png", toggle_switch(false)},
        {"upgrade.png", folder_icon(kLight)},
        {"upgrade_hover.png", folder_icon(kAccent)},
        {"down.png", down_arrow(kLight)},
        {"hover_down.png", down_arrow(kAccent)},
        {"vhandle.png", slider_handle(14, 24, true)},
        {"hHandle.png", slider_handle(24, 16, false)},
    };
    for (int n = 1; n <= kOutputCount; ++n) {
        // channel_color takes the zero-based index, so out1 uses index 0. The colour is kept in a
        // local because check_box takes its address during the call.
        const QColor colour = channel_color(n - 1);
        pictures.append({QStringLiteral("out%1_checked.png").arg(n), check_box(&colour)});
    }
    return pictures;
}
