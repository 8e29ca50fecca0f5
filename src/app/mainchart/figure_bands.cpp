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

bool DrawFiguresInBands(platform::Canvas& Canvas, const std::vector<TFigureCall>& Calls,
                        const TFigureDraw& Draw, const TFigurePrepare& Prepare, int Bands, int MinCalls)
{
    if (!Draw || static_cast<int>(Calls.size()) < MinCalls) return false;
    QImage* image = BandableImage(Canvas);
    if (!image) return false;
    const int h = image->height();
    // A band for every few dozen figures (each band works out the geometry of every figure), at
    // most 8, each at least 32 rows.
    const int n = Bands > 0
                      ? Bands
                      : std::min({ParallelPartsAvailable(), 8, static_cast<int>(Calls.size()) / 24, h / 32});
    if (n < 2 || n > h) return false;

    // Each band's canvas over the same pixels (the painter writes into the buffer it began with).
    uchar* bits = const_cast<uchar*>(image->constBits());
    std::vector<std::unique_ptr<QImage>> views;
    std::vector<std::unique_ptr<platform::Canvas>> canvases;
    for (int k = 0; k < n; ++k) {
        auto view = std::make_unique<QImage>(bits, image->width(), h, image->bytesPerLine(), image->format());
        view->setDotsPerMeterX(image->dotsPerMeterX());
        view->setDotsPerMeterY(image->dotsPerMeterY());
        auto canvas = std::make_unique<platform::Canvas>(view.get());
        canvas->TakeStateOf(Canvas);
        const int top = static_cast<int>(static_cast<long long>(h) * k / n);
        const int bottom = static_cast<int>(static_cast<long long>(h) * (k + 1) / n);
        canvas->SetDrawingLimit(QRect(0, top, image->width(), bottom - top));
        views.push_back(std::move(view));
        canvases.push_back(std::move(canvas));
    }
    std::exception_ptr failure;
    if (Prepare) {
        try {
            for (const TFigureCall& c : Calls)
                Prepare(*c.Figure, *c.Pass, true);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure) try {
            RunParts(n, [&](int k) {
                platform::Canvas& c = *canvases[static_cast<std::size_t>(k)];
                for (const TFigureCall& call : Calls)
                    Draw(*call.Figure, c, *call.Pass);
            });
        } catch (...) {
            failure = std::current_exception();
        }
    if (Prepare)
        for (const TFigureCall& c : Calls)
            Prepare(*c.Figure, *c.Pass, false);
    // Every band drew the same calls: the first band's canvas ends as one canvas would.
    Canvas.TakeStateOf(*canvases.front());
    canvases.clear();
    views.clear();
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace qv
