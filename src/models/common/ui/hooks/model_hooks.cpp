/*
 * Each hook lives in a function-local static, created empty on first call and returned by
 * reference for filling.
 */
#include "models/common/ui/hooks/model_hooks.hpp"

namespace qv {

WaveletCommitteeSource& WaveletCommittee()
{
    static WaveletCommitteeSource source;
    return source;
}

std::function<std::optional<DraggedCycle>(const QMimeData*)>& DraggedCycleReader()
{
    static std::function<std::optional<DraggedCycle>(const QMimeData*)> reader;
    return reader;
}

} // namespace qv
