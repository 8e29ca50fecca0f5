#include "core/time/period_lookup.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {

TPeriodLookup::TPeriodLookup(std::vector<double> Begins, PeriodChoice Choice)
    : choice_(Choice), begins_(std::move(Begins))
{
    Rebuild();
}

void TPeriodLookup::Clear()
{
    begins_.clear();
    from_.clear();
    period_.clear();
    ascending_ = true;
}

void TPeriodLookup::Append(double Begin)
{
    const bool inOrder = ascending_ && !std::isnan(Begin) && (begins_.empty() || begins_.back() <= Begin);
    begins_.push_back(Begin);
    if (!inOrder) return Rebuild();
    // The new last period holds every moment from its beginning on; the one before it keeps the
    // moments up to that beginning, so nothing else changes.
    const auto last = static_cast<std::int32_t>(begins_.size() - 1);
    if (!from_.empty() && from_.back() == Begin) {
        period_.back() = last;
    } else {
        from_.push_back(Begin);
        period_.push_back(last);
    }
}

void TPeriodLookup::Rebuild()
{
    const std::size_t n = begins_.size();
    ascending_ = true;
    for (std::size_t i = 0; i < n && ascending_; ++i)
        ascending_ = !std::isnan(begins_[i]) && (i == 0 || begins_[i - 1] <= begins_[i]);
    from_.clear();
    for (double b : begins_)
        if (!std::isnan(b)) from_.push_back(b);
    if (!ascending_) std::sort(from_.begin(), from_.end());
    from_.erase(std::unique(from_.begin(), from_.end()), from_.end());
    const std::size_t m = from_.size();
    period_.assign(m, -1);
    if (m == 0) return;

    // Each period holds a run of the steps between neighbouring beginnings. Painting the runs from
    // the period that wins down to the one that loses, each step is given to the first period that
    // holds it and then skipped over (skip leads past the steps already given).
    std::vector<std::size_t> skip(m + 1);
    std::iota(skip.begin(), skip.end(), std::size_t{0});
    const auto unpainted = [&](std::size_t k) {
        std::size_t root = k;
        while (skip[root] != root)
            root = skip[root];
        while (skip[k] != root) {
            const std::size_t up = skip[k];
            skip[k] = root;
            k = up;
        }
        return root;
    };
    const auto step = [&](double b) {
        return static_cast<std::size_t>(std::lower_bound(from_.begin(), from_.end(), b) - from_.begin());
    };
    const auto paint = [&](std::size_t i) {
        const double b = begins_[i];
        if (std::isnan(b)) return;
        std::size_t end = m;
        if (i + 1 < n) {
            const double e = begins_[i + 1];
            if (std::isnan(e) || !(b < e)) return;
            end = step(e);
        }
        for (std::size_t k = unpainted(step(b)); k < end; k = unpainted(k)) {
            period_[k] = static_cast<std::int32_t>(i);
            skip[k] = k + 1;
        }
    };
    if (choice_ == PeriodChoice::Latest)
        for (std::size_t i = n; i-- > 0;)
            paint(i);
    else
        for (std::size_t i = 0; i < n; ++i)
            paint(i);
}

int TPeriodLookup::At(double X) const
{
    if (std::isnan(X)) return -1;
    const auto after = std::upper_bound(from_.begin(), from_.end(), X);
    return after == from_.begin() ? -1 : period_[static_cast<std::size_t>(after - from_.begin() - 1)];
}

} // namespace qv
