#include "app/mainchart/figure_bands.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "platform/canvas/canvas.hpp"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <exception>
#include <memory>

namespace qv {

namespace {

// The image the canvas paints straight into, or nullptr when bands cannot share it.
QImage* BandableImage(platform::Canvas& Canvas)
{
    QPainter& p = Canvas.Painter();
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.isActive()) return nullptr;
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->systemClip().isEmpty()) return nullptr;
    if (p.hasClipping() || p.opacity() != 1.0 || p.deviceTransform().type() != QTransform::TxNone)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

} // namespace

namespace {

// Each band's canvas over the same pixels (the painter writes into the buffer it began with).
struct TBandCanvases
{
    std::vector<std::unique_ptr<QImage>> Views;
    std::vector<std::unique_ptr<platform::Canvas>> Canvases;
    std::vector<std::pair<int, int>> Rows;

    TBandCanvases(platform::Canvas& Canvas, QImage& Image, int N)
    {
        uchar* bits = const_cast<uchar*>(Image.constBits());
        const int h = Image.height();
        for (int k = 0; k < N; ++k) {
            auto view =
                std::make_unique<QImage>(bits, Image.width(), h, Image.bytesPerLine(), Image.format());
            view->setDotsPerMeterX(Image.dotsPerMeterX());
            view->setDotsPerMeterY(Image.dotsPerMeterY());
            auto canvas = std::make_unique<platform::Canvas>(view.get());
            canvas->TakeStateOf(Canvas);
            const int top = static_cast<int>(static_cast<long long>(h) * k / N);
            const int bottom = static_cast<int>(static_cast<long long>(h) * (k + 1) / N);
            canvas->SetDrawingLimit(QRect(0, top, Image.width(), bottom - top));
            Views.push_back(std::move(view));
            Canvases.push_back(std::move(canvas));
            Rows.emplace_back(top, bottom - 1);
        }
    }
    ~TBandCanvases()
    {
        Canvases.clear();
        Views.clear();
    }
};

// The calls recorded once on the caller's canvas and replayed in N bands: false (the canvas as it
// was, nothing drawn) when a call could not be recorded. An exception of a call is thrown again
// once the calls before it are drawn.
bool RecordAndReplay(platform::Canvas& Canvas, QImage& Image, const std::vector<TFigureCall>& Calls,
                     const TFigureDraw& Draw, int N)
{
    QPainter& p = Canvas.Painter();
    if (p.testRenderHint(QPainter::Antialiasing) ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const platform::Pen pen = Canvas.pen;
    const platform::Brush brush = Canvas.brush;
    const platform::Font font = Canvas.font;
    const QPoint at = Canvas.PenPos();
    // Kept from frame to frame (its storage grows once).
    // (Named through a reference: the bands' threads must replay this thread's record.)
    static thread_local platform::DrawingRecord kept;
    platform::DrawingRecord& record = kept;
    record.Clear();
    std::exception_ptr failure;
    Canvas.StartRecording(&record);
    try {
        for (const TFigureCall& c : Calls) {
            Draw(*c.Figure, Canvas, *c.Pass);
            if (!record.Complete()) break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!record.Complete()) {
        Canvas.ClearClipRect();
        Canvas.StartRecording(nullptr);
        Canvas.pen = pen;
        Canvas.brush = brush;
        Canvas.font = font;
        Canvas.MoveTo(at.x(), at.y());
        return false;
    }
    {
        TBandCanvases bands(Canvas, Image, N);
        RunParts(N, [&](int k) {
            const auto band = static_cast<std::size_t>(k);
            record.Replay(*bands.Canvases[band], bands.Rows[band].first, bands.Rows[band].second);
        });
    }
    Canvas.StartRecording(nullptr);
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace

bool DrawFiguresInBands(platform::Canvas& Canvas, const std::vector<TFigureCall>& Calls,
                        const TFigureDraw& Draw, const TFigurePrepare& Prepare, int Bands, int MinCalls,
                        bool Record)
{
    if (!Draw || static_cast<int>(Calls.size()) < MinCalls) return false;
    QImage* image = BandableImage(Canvas);
    if (!image) return false;
    const int h = image->height();
    const int calls = static_cast<int>(Calls.size());
    // Recorded calls: a band for every few figures, at most 16 (a band replays only what reaches its
    // rows, its cost nearly all pixel work); drawn in every band: a band for every few dozen figures,
    // at most 8 (each band works out the geometry of every figure); each band at least 32 rows.
    const int perBand = Record ? RecordedCallsPerBand : 24;
    const int most = Record ? 16 : 8;
    const int n = Bands > 0 ? Bands : std::min({ParallelPartsAvailable(), most, calls / perBand, h / 32});
    if (n < 2 || n > h) return false;
    std::exception_ptr failure;
    if (Prepare) {
        try {
            for (const TFigureCall& c : Calls)
                Prepare(*c.Figure, *c.Pass, true);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    bool recorded = false;
    if (!failure && Record) try {
            recorded = RecordAndReplay(Canvas, *image, Calls, Draw, n);
        } catch (...) {
            failure = std::current_exception();
            recorded = true;
        }
    if (!failure && !recorded) {
        TBandCanvases bands(Canvas, *image, n);
        try {
            RunParts(n, [&](int k) {
                platform::Canvas& c = *bands.Canvases[static_cast<std::size_t>(k)];
                for (const TFigureCall& call : Calls)
                    Draw(*call.Figure, c, *call.Pass);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        // Every band drew the same calls: the first band's canvas ends as one canvas would.
        Canvas.TakeStateOf(*bands.Canvases.front());
    }
    if (Prepare)
        for (const TFigureCall& c : Calls)
            Prepare(*c.Figure, *c.Pass, false);
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace qv
