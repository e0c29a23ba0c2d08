#pragma once
// A drawing surface with the rules of the classic Windows canvas, over any QImage:
// no antialiasing of lines and shapes (text is smoothed in grey, as the system draws outline fonts); 1-pixel
// pens drawn pixel by pixel with the classic dash lengths; LineTo, Rectangle and Ellipse leave out the right/bottom (end) pixel; arcs run counterclockwise
// from the start radial to the end radial; text is written from the top-left corner of its cell, on an opaque
// background in the brush colour while the brush is solid and transparent otherwise. Every coordinate is clamped to
// +-CanvasCoordLimit before it reaches Qt, so absurd values are harmless.
//
// The canvas does not own its image and keeps no QPainter open between calls, so it is cheap to create,
// several canvases may share an image, and the image may be resized between calls.
// Pen modes other than pmCopy and copy modes other than cmSrcCopy need an opaque image (Format_RGB32):
// on an image with alpha they disturb the alpha channel.
#include <QBrush>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Fonts.h"
#include "platform/TColor.h"

class QPainter;

constexpr int CanvasCoordLimit = 32000;

// Round half to even (Delphi's Round) and clamp into the safe coordinate range; NaN gives 0.
int CanvasCoord(double v);

// A rectangle given by its edges, right and bottom excluded (Delphi's TRect), so Rect(0, 0, 10, 5)
// covers 10 x 5 pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect fromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
};
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How pen and brush combine with what is there: copy, not-xor (the rubber band), xor, invert, and, or.
enum TPenMode { pmCopy, pmNotXor, pmXor, pmNot, pmMask, pmMerge };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
// How Draw, StretchDraw and CopyRect combine the source with the canvas: copy, AND (white layers
// combined with AND keep both drawings), OR, XOR.
enum TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert };

struct TPen {
    TColor Color = clBlack;
    int Width = 1; // above 1: solid, round caps and joins, whatever the style
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

// How a line counts for the tests that look at texts in pictures: a rule (grid line, axis) must not cross a text,
// a curve (graph, wire, body outline) may. lkAuto decides by shape: a dashed or dotted line, or a straight
// horizontal or vertical line of at least RuleMinLength pixels drawn with LineTo, is a rule.
enum TLineKind { lkAuto, lkRule, lkCurve };

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8; // points; drawn at Size * 96 / 72 pixels
    TColor Color = clBlack;
    TFontStyles Style = 0;
    // Delphi's Font.Height: a character height in pixels (the sign is ignored: -32 and 32 give 32 px).
    void SetHeight(int pixels) { Size = FontPointsForPixels(pixels < 0 ? -pixels : pixels); }
    int PixelSize() const { return FontPixelSize(Size); }
};

class Canvas {
public:
    explicit Canvas(QImage* image = nullptr);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The image drawn on. An image in a format other than 32 bits per pixel is converted to
    // Format_RGB32 on the first drawing. Without an image every call does nothing.
    void SetImage(QImage* image) { image_ = image; }
    QImage* Image() const { return image_; }
    int Width() const;
    int Height() const;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;
    QPoint PenPos;
    // Only read while picture records are kept (see PictureRecords below).
    TLineKind LineKind = lkAuto;

    // Called after every drawing call (the paint box schedules its update with it).
    std::function<void()> OnChange;

    // Lines: the end pixel is not drawn; the pen then stands at the end point.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const QPolygon& points);
    void Polyline(const QPoint* points, int count);

    // Shapes by bounding box, corners in either order, right and bottom edge excluded;
    // outlined with the pen, filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Polygon(const QPolygon& points);
    void Polygon(const QPoint* points, int count);
    // Fills with the brush (no outline); a clear brush fills nothing.
    void FillRect(const TRect& r);
    // A 1-pixel frame in the brush colour.
    void FrameRect(const TRect& r);

    // The part of the ellipse in the box (x1, y1)-(x2, y2) from the ray towards (x3, y3) counterclockwise
    // to the ray towards (x4, y4). Equal rays give the whole ellipse. Chord closes it with a straight line,
    // Pie with two lines to the centre; both fill with the brush.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // Pixels: outside the image Pixel returns clInvalid and SetPixel does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Text in the font, top-left corner of the text cell at (x, y). Text in the "Symbol" font is
    // turned into the Unicode signs it stands for.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QSize TextExtent(const QString& text) const;
    // Text laid out in a rectangle with Qt alignment and wrap flags (Qt::AlignLeft | Qt::TextWordWrap ...),
    // clipped to it; background always clear.
    void DrawText(const TRect& r, const QString& text, int flags);
    // Text turned counterclockwise by angle degrees about its top-left corner; background always clear.
    void TextOutAngle(int x, int y, double angleDeg, const QString& text);

    // Pictures, combined as CopyMode says.
    void Draw(int x, int y, const QImage& source);
    void StretchDraw(const TRect& dest, const QImage& source);
    void CopyRect(const TRect& dest, const QImage& source, const TRect& sourceRect);
    // The source at (x, y), its pixels of transparentColor leaving the canvas unchanged.
    void DrawTransparent(int x, int y, const QImage& source, TColor transparentColor);

    // Direct access for what the calls above do not cover: a painter on the image without antialiasing,
    // clamped by nothing; OnChange runs afterwards.
    void WithPainter(const std::function<void(QPainter&)>& paint);

    // The QFont the canvas writes with (mapped family, pixel size, grey smoothing).
    QFont QtFont() const;

private:
    enum class ArcKind { Arc, Chord, Pie };
    bool prepare();
    void changed();
    void beginPainter(QPainter& p) const;
    QString shownText(const QString& text) const;
    void thinLine(int x0, int y0, int x1, int y1);
    void wideLine(int x0, int y0, int x1, int y1);
    void outline(const QPoint* points, int count, bool closed);
    void arcShape(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // notesOf: the picture whose notes the copy carries (the source unless it is a changed copy of it).
    void blit(const TRect& dest, const QImage& source, const TRect& sourceRect, const QImage* notesOf = nullptr);
    // Qt's pen, brush, font and font metrics for Pen, Brush and Font as they are now. Frames draw many shapes
    // and texts with the same ones, so each is made again only when the canvas's own one has changed.
    const QPen& qtPen() const;
    const QBrush& qtBrush() const;
    const QFontMetrics& metrics() const;
    // The width of a text as written in the font; the last one is kept, since a text is mostly measured and
    // then written (each measurement shapes the text anew).
    int advance(const QString& shown) const;

    // Picture records (only while they are kept).
    void noteText(const QRect& ink, const QRect& cell, const QRect& clip, const QString& shown, bool opaque);
    void noteLine(QPoint from, QPoint to, bool polyline, bool outline = false);
    void noteCover(const QRect& area);
    void noteBlit(const QRect& target, const QImage& source, const QRect& from);

    QImage* image_ = nullptr;
    bool noteOutline_ = true; // false while a rectangle draws its outline
    int dashPhase_ = 0;       // position in the dash pattern, kept from one LineTo to the next
    mutable std::optional<TPen> penKey_;
    mutable QPen pen_;
    mutable std::optional<TBrush> brushKey_;
    mutable QBrush brush_;
    mutable std::optional<TFont> fontKey_;
    mutable QFont font_;
    mutable std::optional<QFontMetrics> metrics_;
    mutable QString advanceText_;
    mutable int advance_ = -1; // of advanceText_ in the font of metrics_; -1: none kept
};

using TCanvas = Canvas;

// The same copy from image to image as the canvas does, for BitBlt-style code:
// w x h pixels from (sx, sy) of source to (x, y) of dest.
void BitBlt(Canvas& dest, int x, int y, int w, int h, const QImage& source, int sx, int sy, TCopyMode mode = cmSrcCopy);

// ---- picture records, for the tests that look at texts in pictures ----
//
// While switched on, every canvas notes for the picture it draws on the rectangle of each text it writes
// (TextOut, DrawText, TextOutAngle) and each line it draws (LineTo, Polyline, Polygon outlines). The notes
// belong to the picture's pixel memory, so a canvas on a part of a larger picture (a QImage over its bits)
// notes into the larger one, and Draw, CopyRect, StretchDraw and BitBlt carry the notes of the area copied
// into the target picture. A copy, fill or other change of pixels made without a canvas is not seen: code
// that copies a picture by hand tells it with PictureRecords::Copied or CopiedPart, one that fills by hand with
// Covered. An opaque fill (a solid brush, a copied picture) forgets the notes it covers wholly. What is drawn
// through WithPainter is not noted.
// Switched off (the default) nothing is kept and each drawing call only tests one flag.
struct PictureText {
    QString Text;  // as shown (Symbol text in its Unicode letters)
    QRect Ink;     // the pixels the letters ink at least half (tight), in the picture's coordinates
    QRect Cell;    // the text cell (what an opaque background fills)
    QRect Visible; // the part of the picture through which the text can be seen (layers and clips)
    bool Opaque = false;
    quint64 Order = 0; // drawing order within the picture
    QFont Font;        // the face it was written in
};

struct PictureLine {
    QLine Line; // from, to (the end pixel is drawn or not as the call says)
    bool Rule = false;
    bool Outline = false; // an edge of a rectangle, ellipse, polygon, arc, chord or pie
    int Width = 1;
    TColor Color = clBlack;
    quint64 Order = 0;
};

struct PictureMarks {
    QList<PictureText> Texts;
    QList<PictureLine> Lines;
};

namespace PictureRecords {
// Off by default; switching on or off forgets what was kept.
void SetEnabled(bool on);
bool Enabled();
void Clear();
// What was noted for the picture (the notes whose picture lies inside its memory), in its coordinates.
PictureMarks Of(const QImage& picture);
// to is now a pixel copy of from (same size): the notes of from are carried over to it.
void Copied(const QImage& from, const QImage& to);
// The part from of the picture source now stands at target in the picture dest (scaled when the sizes differ),
// copied over what was there (opaque) or combined with it: the notes of that part go with it.
void CopiedPart(const QImage& source, const QRect& from, const QImage& dest, const QRect& target, bool opaque);
// The area of the picture was painted over by hand (a fill): the notes that lie wholly inside it are forgotten.
void Covered(const QImage& picture, const QRect& area);
// A straight line at least this long along x or y counts as a rule when its kind is lkAuto.
constexpr int RuleMinLength = 30;
} // namespace PictureRecords
