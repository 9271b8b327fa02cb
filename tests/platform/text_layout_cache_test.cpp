// Texts kept laid out are written as QPainter::drawText writes them: the same PDF bytes and the
// same pixels, for texts in several fonts, alignments and boxes, drawn again and again; texts
// that the kept layouts do not handle (tabs, line breaks, wrapping, underlines) are left to
// drawText; boxes of odd sizes, at fractions of a pixel and before the page's corner are
// written the same; and the kept bounds are the font metrics' own, wherever the box lies.
#include "platform/text_layout_cache.h"
#include "support/test_folders.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kCentred =
    Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextDontClip;
constexpr int kRightTop = Qt::TextSingleLine | Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip;
constexpr int kLeftBottom = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip;

QFont Font(int pixels, bool italic = false, bool bold = false, bool underline = false) {
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

struct Case {
    QString text;
    QFont font;
    int flags;
    QRectF box;
    bool kept;  // whether the cache draws it from a kept layout
};

std::vector<Case> Cases() {
    const QRectF label(100, 200, 400, 300);
    const QRectF odd(1234, 57, 81, 77);
    const QRectF fraction(10.5, 20.25, 300, 120.75);
    // Off the page's corner: the glyph positions are rounded toward zero on either side.
    const QRectF before(-151, -123, 401, 301);
    return {
        {"7", Font(120), kCentred, before, true},
        {"Essai - 14/03/26 09:26", Font(60), kRightTop, before, true},
        {"7", Font(120), kCentred, label, true},
        {"39", Font(120), kCentred, odd, true},
        {"255", Font(60), kCentred, label, true},
        {"?", Font(120), kCentred, fraction, true},
        {"Plaque 3 (12)", Font(90, true), 0x0 | Qt::TextSingleLine | Qt::TextDontClip, label, true},
        {"Essai - 14/03/26 09:26", Font(60), kRightTop, label, true},
        {" spaces round ", Font(80, false, true), kLeftBottom, odd, true},
        {QString::fromUtf8("\u00e9\u00df\u2713 \u05d0\u05d1\u05d2"), Font(100), kCentred, label,
         true},
        {"a\tb", Font(80), kCentred, label, false},
        {"one\ntwo", Font(80), kCentred, label, false},
        {"under", Font(80, false, false, true), kCentred, label, false},
        {"wrapped words in a box", Font(80), Qt::AlignTop | Qt::TextWordWrap, label, false},
        {"", Font(80), kCentred, label, false},
    };
}

constexpr int kRounds = 3;

// Every case, kRounds times over, each in its own font and the case's colour.
void DrawCases(QPainter& painter, const std::function<void(const Case&)>& draw) {
    const std::vector<Case> cases = Cases();
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < cases.size(); ++i) {
            painter.setFont(cases[i].font);
            painter.setPen(QColor::fromHsv(int(i * 25 % 360), 200, 150));
            draw(cases[i]);
        }
}

// The PDF without its date of making, which is all that may differ between two writings.
QByteArray WithoutDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QString()).toLatin1();
}

QByteArray Pdf(const std::function<void(QPainter&)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        draw(painter);
    }
    return WithoutDate(buffer.data());
}

QImage Image(const std::function<void(QPainter&)>& draw) {
    QImage image(1700, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

int EligibleCases() {
    int count = 0;
    for (const Case& c : Cases()) count += c.kept ? 1 : 0;
    return count;
}

TEST(TextLayoutCache, KeptLayoutsWriteWhatDrawTextWrites) {
    const auto plain = [](QPainter& painter) {
        DrawCases(painter, [&](const Case& c) { painter.drawText(c.box, c.flags, c.text); });
    };
    TextLayoutCache pdfTexts;
    const auto kept = [](TextLayoutCache& texts) {
        return [&texts](QPainter& painter) {
            DrawCases(painter, [&](const Case& c) { texts.Draw(painter, c.box, c.flags, c.text); });
        };
    };
    const QByteArray expected = Pdf(plain);
    ASSERT_EQ(Pdf(plain), expected) << "two writings of one PDF differ beyond their date";
    EXPECT_EQ(Pdf(kept(pdfTexts)), expected);
    // The first drawing of a text is drawText's own; the later ones are kept.
    EXPECT_EQ(pdfTexts.KeptDraws(), (kRounds - 1) * EligibleCases());

    // The raster engine keeps each glyph at the first fractions of a pixel it was drawn at
    // and may draw it at a nearby fraction again from that: the glyphs are drawn once before
    // either picture, so that neither is drawn from what the other left.
    Image(plain);
    const QImage wanted = Image(plain);
    TextLayoutCache imageTexts;
    const QImage drawn = Image(kept(imageTexts));
    if (drawn != wanted) {
        // Beside the other pictures of the tests, not in whatever folder the test runs in.
        drawn.save(TestBinFolder() + QStringLiteral("/../text_layout_cache_actual.png"));
        wanted.save(TestBinFolder() + QStringLiteral("/../text_layout_cache_expected.png"));
    }
    EXPECT_TRUE(drawn == wanted);
    EXPECT_EQ(imageTexts.KeptDraws(), (kRounds - 1) * EligibleCases());
}

TEST(TextLayoutCache, BoundsAreTheFontMetricsBoundsWhereverTheBoxLies) {
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244);  // 1200 dpi
    device.setDotsPerMeterY(47244);
    TextLayoutCache texts;
    for (const Case& c : Cases()) {
        for (const QPointF corner : {QPointF(0, 0), QPointF(-700, 33), QPointF(9000.5, -12.25)}) {
            const QRectF box(c.box.topLeft() + corner, c.box.size());
            const QRectF wanted = QFontMetricsF(c.font, &device).boundingRect(box, c.flags, c.text);
            EXPECT_EQ(texts.Bounds(c.font, &device, box, c.flags, c.text), wanted)
                << c.text.toStdString() << " at " << box.x() << ", " << box.y();
        }
    }
}

}  // namespace
