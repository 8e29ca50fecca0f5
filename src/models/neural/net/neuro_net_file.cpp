// The ".nn3" file of a network: version header, description block, the caller's reserved record,
// the training regime, the layer tables, every neuron with all its link slots, the linear matrix.
#include "core/binary/little_endian.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "platform/atomic_save.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace qv {

namespace {

// Fixes the byte order as little-endian through PutInt32LE, so the file's bytes do not depend on
// the machine that writes them.
void PutInt32(std::string& Out, std::int32_t v)
{
    std::uint8_t b[4];
    PutInt32LE(v, b);
    Out.append(reinterpret_cast<const char*>(b), 4);
}

void PutDouble(std::string& Out, double v)
{
    std::uint8_t b[8];
    PutDoubleLE(v, b);
    Out.append(reinterpret_cast<const char*>(b), 8);
}

// Low byte first: 0x0102 goes out as 02 01, the order in which GetUInt16LE takes it back on
// loading.
void PutUInt16(std::string& Out, std::uint16_t v)
{
    Out.push_back(static_cast<char>(v & 0xFF));
    Out.push_back(static_cast<char>(v >> 8));
}

// A reader that refuses to pass the end of its bytes.
struct Reader
{
    const std::uint8_t* At;
    std::size_t Left;

    bool Has(std::size_t n) const { return Left >= n; }
    // Take checks nothing itself: Left is unsigned and would wrap around, so a Has covering these
    // bytes must come first. One Has may cover a whole run of reads.
    const std::uint8_t* Take(std::size_t n)
    {
        const std::uint8_t* p = At;
        At += n;
        Left -= n;
        return p;
    }
    std::int32_t Int32() { return GetInt32LE(Take(4)); }
    double Double() { return GetDoubleLE(Take(8)); }
};

std::string HeaderVersion(const std::uint8_t* Header)
{
    // The first header byte is the length of the version text. It is capped at the bytes that
    // follow it, so a damaged length cannot read beyond the header.
    const std::size_t n = std::min<std::size_t>(Header[0], NNHeaderSize - 1);
    return std::string(reinterpret_cast<const char*>(Header + 1), n);
}

} // namespace

// The order of the appends is the file format, and LoadFromBytes reads in exactly this order, so
// change both together. The call also changes the network: it flushes links and refreshes
// Description.
std::string TNeuroNet::FileBytes(const TTrainingRegime& Regime, const std::uint8_t* Record73)
{
    // The fast training path moves weights in the arrays W and S and only marks linksStale_, while
    // the loop below writes Links. The flush therefore has to come before any link is written.
    FlushLinks();
    std::string out;
    std::uint8_t header[NNHeaderSize] = {};
    const std::size_t versionLength = std::strlen(NNFileVersion);
    header[0] = static_cast<std::uint8_t>(versionLength);
    std::memcpy(header + 1, NNFileVersion, versionLength);
    out.append(reinterpret_cast<const char*>(header), sizeof header);

    Description.ParameterCount = ParameterCount();
    Description.InputsCount = InputCount();
    std::string topology;
    // Sizes 12, 8 and 1 become "12->8->1". With any other number of layers the topology text stays
    // empty.
    if (layerCount_ == 3 || layerCount_ == 4)
        for (int L = 0; L < layerCount_; ++L)
            topology += (L ? "->" : "") + std::to_string(layers_[static_cast<std::size_t>(L)].Size);
    Description.Topology.Assign(topology);
    std::uint8_t block[NNDescriptionSize];
    Description.Encode(block);
    out.append(reinterpret_cast<const char*>(block), sizeof block);
    // Without a caller's record the same number of zero bytes is written, so everything after it
    // keeps its position.
    std::uint8_t reserved[NNReservedRecordSize] = {};
    if (Record73) std::memcpy(reserved, Record73, sizeof reserved);
    out.append(reinterpret_cast<const char*>(reserved), sizeof reserved);
    Regime.WriteToStream(out);

    // The tables have NNMaxLayers entries whatever the network's depth, with zeros for layers it
    // lacks, so the reader can take them without knowing the depth first.
    PutInt32(out, layerCount_);
    PutInt32(out, InputCount());
    for (int L = 0; L < NNMaxLayers; ++L)
        PutInt32(out, L < layerCount_ ? layers_[static_cast<std::size_t>(L)].Size : 0);
    for (int L = 0; L < NNMaxLayers; ++L)
        PutInt32(out, L < layerCount_ ? layers_[static_cast<std::size_t>(L)].Capacity : 0);
    for (int L = 0; L < NNMaxLayers; ++L)
        PutInt32(out, L < layerCount_ ? layers_[static_cast<std::size_t>(L)].LinkTotal : 0);
    for (int L = 0; L < layerCount_; ++L) {
        const Layer& l = layers_[static_cast<std::size_t>(L)];
        for (int j = 0; j < l.Size; ++j) {
            const auto u = static_cast<std::size_t>(j);
            PutInt32(out, l.Used[u]);
            PutInt32(out, l.NeuronCap(j));
            PutDouble(out, l.Output[u]);
            PutDouble(out, l.Sum[u]);
            out.push_back(static_cast<char>(l.Flag[u]));
            // Every slot of the neuron is written, also those past Used. The reader takes as many
            // records as the capacity written above says, so that number and this range must
            // agree.
            for (std::size_t k = l.Start[u]; k < l.Start[u + 1]; ++k) {
                const TNeuroLink& link = l.Links[k];
                PutDouble(out, link.Weight);
                PutDouble(out, link.LastStep);
                out.push_back(static_cast<char>(link.Active));
                PutUInt16(out, link.SourceLayer);
                PutUInt16(out, link.SourceIndex);
            }
        }
    }
    // No count precedes the matrix: the reader works out its length from the sizes of the first
    // and last layers.
    for (double w : linear_)
        PutDouble(out, w);
    return out;
}

void TNeuroNet::SaveToFile(const std::string& FileName, const TTrainingRegime& Regime,
                           const std::uint8_t* Record73)
{
    platform::SaveFileAtomically(FileName, FileBytes(Regime, Record73));
}

// A null result comes with a text in Error. Regime and Record73 are written only after the last
// check, so a refused file leaves the caller's values as they were.
std::unique_ptr<TNeuroNet> TNeuroNet::LoadFromBytes(std::string_view Bytes, TTrainingRegime& Regime,
                                                    std::string& Error, std::uint8_t* Record73)
{
    // Set in advance so that each early return below already carries the right text; success
    // clears it at the end.
    Error = NNInvalidFormatText;
    Reader in{reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()};
    if (!in.Has(NNHeaderSize)) return nullptr;
    const std::string version = HeaderVersion(in.Take(NNHeaderSize));
    if (version != "NN v7.0" && version != "NN v6.0" && version != "NN v5.0") return nullptr;
    auto net = std::make_unique<TNeuroNet>(nullptr, 3);
    if (!in.Has(NNDescriptionSize + NNReservedRecordSize)) return nullptr;
    net->Description.Decode(in.Take(NNDescriptionSize));
    const std::uint8_t* record = in.Take(NNReservedRecordSize);
    // Parsed into a copy, because a later check can still refuse the file. The result is the
    // number of bytes used, or a negative number for a failure.
    TTrainingRegime regime = Regime;
    const int used = regime.ReadFromStream(in.At, in.Left, version);
    if (used < 0) return nullptr;
    in.Take(static_cast<std::size_t>(used));
    // Two counts take 8 bytes, and three tables of five 4-byte entries take 60. Int32 does not
    // check, so this number has to follow NNMaxLayers.
    if (!in.Has(8 + 60)) return nullptr;
    const int layerCount = in.Int32();
    in.Int32(); // the inputs count: the size of layer 1
    int sizes[NNMaxLayers], caps[NNMaxLayers], totals[NNMaxLayers];
    for (int& s : sizes)
        s = in.Int32();
    for (int& c : caps)
        c = in.Int32();
    for (int& t : totals)
        t = in.Int32();
    if (layerCount < 2 || layerCount > NNMaxLayers) return nullptr;
    long long below = 0; // neurons of the layers below
    for (int L = 0; L < layerCount; ++L) {
        if (sizes[L] < 1 || sizes[L] > NNMaxNeurons) return nullptr;
        // A neuron of the first layer has at most one slot, any other at most one per neuron in
        // all layers below. Sizes 10, 5, 1 give the limits 1, 10 and 15.
        const long long limit = L == 0 ? 1 : below;
        if (caps[L] < 0 || caps[L] > limit) return nullptr;
        below += sizes[L];
    }
    // The linear matrix is inputs x outputs whatever the file holds of it: the outputs are held to
    // what a model can have.
    if (sizes[layerCount - 1] > NNMaxOutputs) return nullptr;
    net->layerCount_ = layerCount;
    for (int L = 0; L < layerCount; ++L) {
        Layer& l = net->layers_[static_cast<std::size_t>(L)];
        l.Size = sizes[L];
        l.Capacity = caps[L];
        l.LinkTotal = totals[L];
        const auto n = static_cast<std::size_t>(l.Size);
        l.Start.assign(n + 1, 0);
        l.Used.assign(n, 0);
        l.Output.assign(n, 0.0);
        l.Sum.assign(n, 0.0);
        l.Flag.assign(n, 0);
        const long long limit = L == 0 ? 1 : [&] {
            long long s = 0;
            for (int M = 0; M < L; ++M)
                s += sizes[M];
            return s;
        }();
        for (std::size_t j = 0; j < n; ++j) {
            if (!in.Has(NNNeuronRecordSize)) return nullptr;
            const std::int32_t usedLinks = in.Int32();
            const std::int32_t cap = in.Int32();
            l.Output[j] = in.Double();
            l.Sum[j] = in.Double();
            l.Flag[j] = *in.Take(1);
            // The range test comes before the size test below: a negative capacity cast to size_t
            // would become a huge number.
            if (cap < 0 || cap > limit || usedLinks < 0 || usedLinks > cap) return nullptr;
            if (!in.Has(static_cast<std::size_t>(cap) * NNLinkRecordSize)) return nullptr;
            l.Used[j] = usedLinks;
            for (int k = 0; k < cap; ++k) {
                TNeuroLink link;
                link.Weight = in.Double();
                link.LastStep = in.Double();
                link.Active = *in.Take(1);
                link.SourceLayer = GetUInt16LE(in.Take(2));
                link.SourceIndex = GetUInt16LE(in.Take(2));
                // Spare slots are read and kept to stay in step with the file, but only links in
                // use must name a real source neuron.
                if (k < usedLinks) {
                    const int source = link.SourceLayer;
                    // Links number layers from 1 while L counts from 0. The third layer (L = 2)
                    // may thus draw on layers 1 and 2, and the first layer only on layer 1.
                    const bool layerOk = L == 0 ? source == 1 : source >= 1 && source <= L;
                    if (!layerOk || link.SourceIndex >= sizes[source - 1]) return nullptr;
                }
                l.Links.push_back(link);
            }
            // Start holds running totals: the slots of neuron j are Start[j] up to, not including,
            // Start[j + 1].
            l.Start[j + 1] = l.Links.size();
        }
    }
    net->seen_.assign(static_cast<std::size_t>(sizes[0]), 0);
    const std::size_t nl =
        static_cast<std::size_t>(sizes[0]) * static_cast<std::size_t>(sizes[layerCount - 1]);
    net->linear_.assign(nl, 0.0);
    net->linearSteps_.assign(nl, 0.0);
    // A matrix that ends early is accepted, and the missing weights stay 0. The linear steps are
    // not in the file, so their momentum starts from 0.
    for (std::size_t k = 0; k < nl && in.Has(8); ++k)
        net->linear_[k] = in.Double();
    Regime = regime;
    if (Record73) std::memcpy(Record73, record, NNReservedRecordSize);
    Error.clear();
    return net;
}

std::unique_ptr<TNeuroNet> TNeuroNet::LoadFromFile(const std::string& FileName, TTrainingRegime& Regime,
                                                   std::string& Error, std::uint8_t* Record73)
{
    std::ifstream file(FileName, std::ios::binary);
    if (!file) {
        Error = "Cannot open file " + FileName;
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        Error = "Cannot read file " + FileName;
        return nullptr;
    }
    return LoadFromBytes(bytes, Regime, Error, Record73);
}

// Reads just the header and the description, so a file can be described without building its
// network. FileName is set even when the result is false.
bool TNNInfo::Read(const std::string& Name)
{
    FileName = Name;
    std::ifstream file(Name, std::ios::binary);
    std::uint8_t head[NNHeaderSize + NNDescriptionSize] = {};
    if (!file.read(reinterpret_cast<char*>(head), NNHeaderSize)) return false;
    Version = HeaderVersion(head);
    if (Version != "NN v7.0" && Version != "NN v6.0" && Version != "NN v5.0") return false;
    // A block that ends early keeps zeros for the rest.
    file.read(reinterpret_cast<char*>(head + NNHeaderSize), NNDescriptionSize);
    Block.Decode(head + NNHeaderSize);
    return true;
}

} // namespace qv
