/*
 * Converts a model's description to and from a fixed block of bytes and answers small questions
 * about it. Encode and Decode share one table of literal offsets, so a field moved in one must
 * move in the other, and every later offset shifts with a change of width. The free functions
 * below work on the decoded struct and never touch the bytes.
 */
#include "models/neural/net/nn_description.hpp"

#include "core/binary/little_endian.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Writes a length byte followed by N bytes of zero-padded text, so a field takes N + 1 bytes:
// Topology with N = 30 fills 283 to 313 and Author starts at 314.
template <std::size_t N> void PutShort(const TShortText<N>& s, std::uint8_t* Out)
{
    const std::string_view v = s.View();
    Out[0] = static_cast<std::uint8_t>(v.size());
    std::memset(Out + 1, 0, N);
    std::memcpy(Out + 1, v.data(), v.size());
}

template <std::size_t N> void GetShort(const std::uint8_t* In, TShortText<N>& s)
{
    // The length byte comes from the file and may exceed the field: 200 in a 30-character field is
    // read as 30, which keeps the read inside the field.
    const std::size_t n = std::min<std::size_t>(In[0], N);
    s.Assign(std::string_view(reinterpret_cast<const char*>(In + 1), n));
}

} // namespace

void TNNDescription::Encode(std::uint8_t* Out) const
{
    // The memo is copied without padding or a length, so this clearing supplies the zeros that end
    // it. Its field has 1501 bytes (516 to 2016), one more than the capacity, so even a full memo
    // is followed by a zero.
    std::memset(Out, 0, NNDescriptionSize);
    PutInt32LE(LayerCount, Out + 0);
    PutInt32LE(HiddenUnits2, Out + 4);
    PutInt32LE(HiddenUnits3, Out + 8);
    std::copy(Activation.begin(), Activation.end(), Out + 12);
    Out[16] = TrainNeuralNet ? 1 : 0;
    Out[17] = TrainLinearModel ? 1 : 0;
    Out[18] = SubOptimization;
    PutInt32LE(ParameterCount, Out + 19);
    PutShort(PriceEvents, Out + 23);
    PutInt32LE(InputsCount, Out + 279);
    PutShort(Topology, Out + 283);
    PutShort(Author, Out + 314);
    PutShort(Created, Out + 415);
    const std::size_t memo = std::min<std::size_t>(Memo.size(), NNMemoCapacity);
    std::memcpy(Out + 516, Memo.data(), memo);
    std::copy(Strategy.begin(), Strategy.end(), Out + 2017);
    PutInt32LE(RetrainSteps, Out + 2043);
    PutDoubleLE(TrainingMinDays, Out + 2047);
    PutDoubleLE(TrainingOptimalDays, Out + 2055);
    PutDoubleLE(TrainingMaxDays, Out + 2063);
    PutShort(Security, Out + 2071);
    PutDoubleLE(TrainingFirst, Out + 2327);
    PutDoubleLE(TrainingLast, Out + 2335);
    std::copy(Reserved.begin(), Reserved.end(), Out + 2343);
}

void TNNDescription::Decode(const std::uint8_t* In)
{
    LayerCount = GetInt32LE(In + 0);
    HiddenUnits2 = GetInt32LE(In + 4);
    HiddenUnits3 = GetInt32LE(In + 8);
    std::copy(In + 12, In + 16, Activation.begin());
    TrainNeuralNet = In[16] != 0;
    TrainLinearModel = In[17] != 0;
    SubOptimization = In[18];
    ParameterCount = GetInt32LE(In + 19);
    GetShort(In + 23, PriceEvents);
    InputsCount = GetInt32LE(In + 279);
    GetShort(In + 283, Topology);
    GetShort(In + 314, Author);
    GetShort(In + 415, Created);
    const char* memo = reinterpret_cast<const char*>(In + 516);
    // The length is found by searching for the first zero, at most 1500 bytes on; a memo that
    // itself contains a zero character comes back cut there.
    Memo.assign(memo, strnlen(memo, NNMemoCapacity));
    std::copy(In + 2017, In + 2043, Strategy.begin());
    RetrainSteps = GetInt32LE(In + 2043);
    TrainingMinDays = GetDoubleLE(In + 2047);
    TrainingOptimalDays = GetDoubleLE(In + 2055);
    TrainingMaxDays = GetDoubleLE(In + 2063);
    GetShort(In + 2071, Security);
    TrainingFirst = GetDoubleLE(In + 2327);
    TrainingLast = GetDoubleLE(In + 2335);
    std::copy(In + 2343, In + 2844, Reserved.begin());
}

std::string StrategyText(const std::array<std::uint8_t, 26>& Strategy)
{
    static const char* const names[] = {"Short", "Medium", "Long Term", "All"};
    std::string text;
    for (int bit = 0; bit < 4; ++bit) {
        // Only the first of the 26 bytes is looked at: a value of 5 (bits 0 and 2) gives
        // "Short;Long Term", and 0 gives an empty text.
        if ((Strategy[0] >> bit) & 1u) {
            if (!text.empty()) text += ';';
            text += names[bit];
        }
    }
    return text;
}

bool TrainingSpanTooShort(const TNNDescription& Block, double AvailableDays)
{
    // 1e10 stands for "no minimum" and is compared exactly. With no minimum and an optimal
    // interval of 1000 days, 659 days are too few and 660 are enough.
    if (Block.TrainingMinDays != 1e10) return AvailableDays < Block.TrainingMinDays;
    return AvailableDays < 0.66 * Block.TrainingOptimalDays;
}

int ModelKindFromSwitches(const TNNDescription& Block)
{
    if (Block.TrainNeuralNet && !Block.TrainLinearModel) return 1;
    if (!Block.TrainNeuralNet && Block.TrainLinearModel) return 2;
    return 0;
}

void SetModelKindSwitches(TNNDescription& Block, int Kind)
{
    if (Kind < 0 || Kind > 2) return;
    // Kind 0 passes both tests and turns both switches on. A block with both off reads as kind 0,
    // so setting that kind back does not restore it but switches both on.
    Block.TrainNeuralNet = Kind != 2;
    Block.TrainLinearModel = Kind != 1;
}

bool UseLinearForSubOptimization(const TNNDescription& Block)
{
    // Only mode 0 is told apart; any other value, 2 included, follows the linear model's switch.
    if (Block.SubOptimization == 0) return !Block.TrainNeuralNet;
    return Block.TrainLinearModel;
}

} // namespace qv
