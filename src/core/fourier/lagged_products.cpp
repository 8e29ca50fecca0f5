#include "core/fourier/lagged_products.hpp"

#include <algorithm>
#include <fftw3.h>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

namespace qv {

namespace {

// FFTW's planner keeps global state: plans are made and destroyed under one lock; executing a plan
// on its own arrays is safe on any thread.
std::mutex& PlannerLock()
{
    static std::mutex lock;
    return lock;
}

struct FftwFree
{
    void operator()(void* p) const { fftw_free(p); }
};

class Plan
{
public:
    explicit Plan(fftw_plan plan) : plan_(plan)
    {
        if (plan_ == nullptr) throw std::bad_alloc();
    }
    ~Plan()
    {
        const std::lock_guard<std::mutex> guard(PlannerLock());
        fftw_destroy_plan(plan_);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
    void Execute() const { fftw_execute(plan_); }

private:
    fftw_plan plan_;
};

} // namespace

std::vector<double> LaggedProducts(const std::vector<double>& X, std::size_t MaxLag)
{
    std::vector<double> sums(MaxLag + 1, 0.0);
    const std::size_t n = X.size();
    if (n == 0) return sums;
    const std::size_t lags = std::min(MaxLag, n - 1);
    // A power of two that holds the series and the largest lag of zeros after it.
    std::size_t size = 2;
    while (size < n + lags + 1)
        size *= 2;
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("series too long");
    const std::size_t bins = size / 2 + 1;

    const std::unique_ptr<double, FftwFree> real(fftw_alloc_real(size));
    const std::unique_ptr<fftw_complex, FftwFree> spectrum(fftw_alloc_complex(bins));
    if (!real || !spectrum) throw std::bad_alloc();
    std::unique_ptr<Plan> forward, backward;
    {
        const std::lock_guard<std::mutex> guard(PlannerLock());
        // FFTW_ESTIMATE plans without touching the arrays.
        forward = std::make_unique<Plan>(
            fftw_plan_dft_r2c_1d(static_cast<int>(size), real.get(), spectrum.get(), FFTW_ESTIMATE));
        backward = std::make_unique<Plan>(
            fftw_plan_dft_c2r_1d(static_cast<int>(size), spectrum.get(), real.get(), FFTW_ESTIMATE));
    }
    double* r = real.get();
    std::copy(X.begin(), X.end(), r);
    std::fill(r + n, r + size, 0.0);
    forward->Execute();
    fftw_complex* c = spectrum.get();
    for (std::size_t k = 0; k < bins; ++k) {
        c[k][0] = c[k][0] * c[k][0] + c[k][1] * c[k][1];
        c[k][1] = 0;
    }
    backward->Execute(); // unnormalised: size times the sums
    const double scale = 1.0 / static_cast<double>(size);
    for (std::size_t L = 0; L <= lags; ++L)
        sums[L] = r[L] * scale;
    return sums;
}

} // namespace qv
