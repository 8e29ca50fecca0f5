#include "models/marketstat/mesa/mesa_forecast.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/linear_solver.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <memory>

namespace qv {

std::vector<double> MesaForecast(const TTempArray& X, int LbcBar, int Order)
{
    const int n = Order;
    if (n < 1 || 2 * n > LinearSystemMaxSize || LbcBar < 1) return {};
    // y[0] is the latest value, y[2n - 1] the oldest.
    std::vector<double> y;
    y.reserve(static_cast<std::size_t>(2 * n));
    for (int i = std::min(LbcBar, X.Count()); i >= 1 && static_cast<int>(y.size()) < 2 * n; --i) {
        const double v = X.Values[static_cast<std::size_t>(i)];
        if (!IsEmptyValue(v)) y.push_back(v);
    }
    if (static_cast<int>(y.size()) < 2 * n) return {};
    const auto Y = [&](int k) { return y[static_cast<std::size_t>(k)]; };

    // Row i fits target y(n - i) from its n predecessors y(2n - i - k + 1), k = 1..n (oldest first).
    auto A = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector b, a;
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= n; ++k)
            (*A)(i, k) = Y(2 * n - i - k + 1);
        b(i) = Y(n - i);
    }
    std::uint8_t error = LinearSystemOk;
    SolveLinearSystem(n, *A, b, error, a);
    if (error != LinearSystemOk) return {};

    // w holds y(n - 1) .. y(0), then the forecasts, oldest first.
    std::vector<double> w;
    w.reserve(static_cast<std::size_t>(2 * n));
    for (int k = n - 1; k >= 0; --k)
        w.push_back(Y(k));
    std::vector<double> forecast;
    forecast.reserve(static_cast<std::size_t>(n));
    for (int m = 1; m <= n; ++m) {
        double sum = 0;
        const std::size_t last = w.size() - 1; // w(m - 1)
        for (int j = 1; j <= n; ++j)
            sum += a(n - j + 1) * w[last - static_cast<std::size_t>(j - 1)];
        w.push_back(sum);
        forecast.push_back(sum);
    }
    return forecast;
}

std::vector<double> MesaTimeAxis(const TTime_Set& History, double TEnd, bool TradeDaysOnly)
{
    std::vector<double> axis;
    const int count = History.Count();
    axis.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        axis.push_back(History.Bar(i)->Time);
    if (count == 0 || !(History.BarPeriod > 0)) return axis;
    double t = History.Bar(count)->Time;
    // A bound on the steps, so that a tiny period against a far end cannot run away.
    for (long steps = 0; steps < 100'000'000L; ++steps) {
        t += History.BarPeriod;
        if (t <= TEnd && (!TradeDaysOnly || History.IsTradingMoment(t))) axis.push_back(t);
        if (!(t < TEnd)) break;
    }
    return axis;
}

} // namespace qv
