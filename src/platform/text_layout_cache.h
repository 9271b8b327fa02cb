// Texts written again and again in boxes of one size (the labels of a laying grid, its ruler
// numbers), kept laid out. QPainter::drawText lays its text out anew on every call, and the
// drawing interface measures it once more for the box it fills: on a page of labels that was
// most of the page's time.
//
// The kept layout is drawn exactly as drawText draws: before a text is kept, drawText's own
// output and the kept layout's are both drawn on a device that records every call they make
// of the paint engine (the text items with their positions, fonts and widths, the state
// changes); only when the two agree call for call is the layout drawn in drawText's stead.
// Any text they do not agree on, and a text seen once, is drawn by drawText itself.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <unordered_map>

class QPainter;
class QPaintDevice;
class QTextLayout;

class TextLayoutCache {
  public:
    // The texts kept at most: when more are asked for, those kept are let go.
    static constexpr int kMaxTexts = 4096;

    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // What QFontMetricsF(font, device).boundingRect(box, flags, text) gives.
    QRectF Bounds(const QFont& font, const QPaintDevice* device, const QRectF& box, int flags,
                  const QString& text);
    // Writes the text as painter.drawText(box, flags, text) does, in the painter's font.
    void Draw(QPainter& painter, const QRectF& box, int flags, const QString& text);

    // How many Draw calls drew a kept layout.
    int KeptDraws() const { return keptDraws_; }

    struct Key {
        QFont font;
        QString text;
        double width = 0;
        double height = 0;
        int flags = 0;
        int dpiX = 0;
        int dpiY = 0;
        int direction = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

  private:
    struct Layout {
        int uses = 0;
        std::unique_ptr<QTextLayout> layout;  // none while the text is drawn by drawText
        QPointF at;                           // where the layout is drawn, from the box's corner
    };
    // Lays the text out and checks it against drawText; false when drawText must draw it.
    static bool Prepare(QPainter& painter, const Key& key, Layout& layout);

    std::unordered_map<Key, QRectF, KeyHash> bounds_;
    std::unordered_map<Key, Layout, KeyHash> layouts_;
    int keptDraws_ = 0;
};
