#include "platform/text_layout_cache.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <functional>
#include <vector>

namespace {

// A call the painter made of its engine: a text item, a change of state, or anything else.
struct EngineCall {
    enum class Kind { Text, State, Other } kind = Kind::Other;
    QPointF at;
    QString text;
    QFont font;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    int flags = 0;  // the text item's render flags, or the state's dirty flags
};

// An engine that draws nothing and records what it is asked to do.
class RecordingEngine final : public QPaintEngine {
  public:
    explicit RecordingEngine(PaintEngineFeatures features) : QPaintEngine(features) {}
    std::vector<EngineCall> calls;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        calls.push_back({EngineCall::Kind::State, {}, {}, {}, 0, 0, 0, int(state.state())});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        calls.push_back({EngineCall::Kind::Text, at, item.text(), item.font(), item.width(),
                         item.ascent(), item.descent(), int(item.renderFlags())});
    }
    void drawRects(const QRect*, int) override { Other(); }
    void drawRects(const QRectF*, int) override { Other(); }
    void drawLines(const QLine*, int) override { Other(); }
    void drawLines(const QLineF*, int) override { Other(); }
    void drawEllipse(const QRectF&) override { Other(); }
    void drawEllipse(const QRect&) override { Other(); }
    void drawPath(const QPainterPath&) override { Other(); }
    void drawPoints(const QPointF*, int) override { Other(); }
    void drawPoints(const QPoint*, int) override { Other(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { Other(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { Other(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { Other(); }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { Other(); }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        Other();
    }

  private:
    void Other() { calls.push_back({}); }
};

QPaintEngine::PaintEngineFeatures FeaturesOf(const QPaintEngine* engine) {
    QPaintEngine::PaintEngineFeatures features;
    if (engine == nullptr) return features;
    for (int bit = 0; bit < 32; ++bit) {
        const auto feature = QPaintEngine::PaintEngineFeature(1u << bit);
        if (engine->hasFeature(feature)) features |= feature;
    }
    return features;
}

// A device with the measures of another whose painter's engine calls are recorded.
class RecordingDevice final : public QPaintDevice {
  public:
    explicit RecordingDevice(const QPainter& like)
        : like_(*like.device()), engine_(FeaturesOf(like.paintEngine())) {}
    ~RecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }

    // The calls that `draw` makes on a painter in the state of `like`.
    std::vector<EngineCall> Record(const QPainter& like,
                                   const std::function<void(QPainter&)>& draw) {
        QPainter painter;
        if (!painter.begin(this)) return {};
        painter.setLayoutDirection(like.layoutDirection());
        painter.setRenderHints(like.renderHints());
        painter.setTransform(like.transform());
        painter.setBackgroundMode(like.backgroundMode());
        painter.setBackground(like.background());
        painter.setBrush(like.brush());
        painter.setPen(like.pen());
        painter.setFont(like.font());
        engine_.calls.clear();
        draw(painter);
        painter.end();
        std::vector<EngineCall> calls = std::move(engine_.calls);
        engine_.calls.clear();
        return calls;
    }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return like_.width();
            case PdmHeight:
                return like_.height();
            case PdmWidthMM:
                return like_.widthMM();
            case PdmHeightMM:
                return like_.heightMM();
            case PdmNumColors:
                return like_.colorCount();
            case PdmDepth:
                return like_.depth();
            case PdmDpiX:
                return like_.logicalDpiX();
            case PdmDpiY:
                return like_.logicalDpiY();
            case PdmPhysicalDpiX:
                return like_.physicalDpiX();
            case PdmPhysicalDpiY:
                return like_.physicalDpiY();
            case PdmDevicePixelRatio:
                return int(like_.devicePixelRatio());
            case PdmDevicePixelRatioScaled:
                return int(like_.devicePixelRatio() * devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    const QPaintDevice& like_;
    mutable RecordingEngine engine_;
};

bool SameCalls(const std::vector<EngineCall>& a, const std::vector<EngineCall>& b) {
    if (a.size() != b.size()) return false;
    bool text = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const EngineCall& x = a[i];
        const EngineCall& y = b[i];
        if (x.kind == EngineCall::Kind::Other || x.kind != y.kind || x.flags != y.flags)
            return false;
        if (x.kind == EngineCall::Kind::State) continue;
        if (x.at != y.at || x.text != y.text || !(x.font == y.font) || x.width != y.width ||
            x.ascent != y.ascent || x.descent != y.descent)
            return false;
        text = true;
    }
    return text;
}

// Where drawText puts the top left corner of the line in a box at the origin: centred,
// against the right edge or the bottom as the flags say, from the line's advance and height
// (sums of sixty-fourths of a pixel, exact in doubles).
QPointF LineCorner(const QTextLine& line, const QSizeF& box, int flags) {
    const double height = line.ascent() + line.descent();
    double y = 0;
    if (flags & Qt::AlignBottom) {
        y = box.height() - height;
    } else if (flags & Qt::AlignVCenter) {
        y = (box.height() - height) / 2;
    }
    double x = 0;
    if (flags & Qt::AlignRight) {
        x = box.width() - line.horizontalAdvance();
    } else if (flags & Qt::AlignHCenter) {
        x = (box.width() - line.horizontalAdvance()) / 2;
    }
    return {x, y};
}

TextLayoutCache::Key MakeKey(const QFont& font, const QPaintDevice* device, const QRectF& box,
                             int flags, const QString& text, Qt::LayoutDirection direction) {
    return {font,
            text,
            box.width(),
            box.height(),
            flags,
            device ? device->logicalDpiX() : 0,
            device ? device->logicalDpiY() : 0,
            int(direction)};
}

}  // namespace

size_t TextLayoutCache::KeyHash::operator()(const Key& key) const {
    return qHashMulti(0, key.font, key.text, key.width, key.height, key.flags, key.dpiX, key.dpiY,
                      key.direction);
}

TextLayoutCache::TextLayoutCache() = default;
TextLayoutCache::~TextLayoutCache() = default;

QRectF TextLayoutCache::Bounds(const QFont& font, const QPaintDevice* device, const QRectF& box,
                               int flags, const QString& text) {
    // The metrics lay the text out left to right, whatever the painter's direction.
    const Key key = MakeKey(font, device, box, flags, text, Qt::LeftToRight);
    auto found = bounds_.find(key);
    if (found == bounds_.end()) {
        if (bounds_.size() >= size_t(kMaxTexts)) bounds_.clear();
        const QFontMetricsF metrics(font, device);
        // The bounds at the origin, moved to the box: the same sums as in the box itself.
        const QRectF bounds =
            metrics.boundingRect(QRectF(0, 0, box.width(), box.height()), flags, text);
        found = bounds_.emplace(key, bounds).first;
    }
    return found->second.translated(box.topLeft());
}

void TextLayoutCache::Draw(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    const Key key =
        MakeKey(painter.font(), painter.device(), box, flags, text, painter.layoutDirection());
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        if (layouts_.size() >= size_t(kMaxTexts)) layouts_.clear();
        found = layouts_.emplace(key, Layout{}).first;
    }
    Layout& kept = found->second;
    // A text seen once is not laid out twice more to be kept.
    if (!kept.layout && ++kept.uses == 2) Prepare(painter, key, kept);
    if (!kept.layout) {
        painter.drawText(box, flags, text);
        return;
    }
    kept.layout->lineAt(0).draw(&painter, box.topLeft() + kept.at);
    ++keptDraws_;
}

bool TextLayoutCache::Prepare(QPainter& painter, const Key& key, Layout& kept) {
    // One line of text without tabs, mnemonics or wrapping, in a font without lines through
    // or under it, written with a pen: what the recording can check.
    constexpr int kUnchecked = Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs |
                               Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify |
                               Qt::TextJustificationForced | Qt::TextDontPrint;
    if (!(key.flags & Qt::TextSingleLine) || (key.flags & kUnchecked)) return false;
    if (key.direction == Qt::RightToLeft) return false;
    if (key.text.isEmpty() || painter.device() == nullptr) return false;
    for (const QChar c : key.text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c)) return false;
    if (key.font.underline() || key.font.strikeOut() || key.font.overline()) return false;
    if (painter.pen().style() == Qt::NoPen) return false;

    // The layout drawText makes: left to right alignment, one line as wide as it needs, at
    // the top.
    auto layout = std::make_unique<QTextLayout>(key.text, key.font);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirection(key.direction));
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    bool oneLine = line.isValid();
    if (oneLine) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        oneLine = !layout->createLine().isValid();
    }
    layout->endLayout();
    if (!oneLine) return false;

    // Both drawn in boxes on either side of the origin: the positions of the glyphs are
    // rounded to sixty-fourths of a pixel toward zero, so a corner off by the least bit
    // shows on one side or the other.
    const QSizeF size(key.width, key.height);
    const QPointF corner = LineCorner(layout->lineAt(0), size, key.flags);
    RecordingDevice device(painter);
    for (const QPointF origin : {QPointF(8192, 8192), QPointF(-8192, -8192)}) {
        const QRectF box(origin, size);
        const std::vector<EngineCall> byDrawText =
            device.Record(painter, [&](QPainter& p) { p.drawText(box, key.flags, key.text); });
        const std::vector<EngineCall> byLayout = device.Record(
            painter, [&](QPainter& p) { layout->lineAt(0).draw(&p, origin + corner); });
        if (!SameCalls(byDrawText, byLayout)) return false;
    }
    kept.layout = std::move(layout);
    kept.at = corner;
    return true;
}
