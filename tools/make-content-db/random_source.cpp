#include "random_source.h"

namespace {
// SplitMix64 finaliser: spreads nearby seeds and salts over the whole 64-bit range.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}
} // namespace

RandomSource::RandomSource(std::uint64_t seed) : m_seed(seed), m_engine(mix(seed)) { }

RandomSource RandomSource::stream(std::uint64_t salt) const
{
    return RandomSource(mix(m_seed) ^ mix(salt * 0xD1B54A32D192ED03ULL + 1));
}

std::uint64_t RandomSource::below(std::uint64_t bound)
{
    // Reject the few values of the top partial block so that every residue is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = m_engine();
        if (r >= threshold)
            return r % bound;
    }
}

qint64 RandomSource::between(qint64 low, qint64 high)
{
    if (high <= low)
        return low;
    return low + qint64(below(std::uint64_t(high - low) + 1));
}

bool RandomSource::chance(int perMille) { return qint64(below(1000)) < perMille; }

qsizetype RandomSource::weighted(const QList<int> &weights)
{
    std::uint64_t total = 0;
    for (const int w : weights)
        total += std::uint64_t(qMax(w, 0));
    std::uint64_t r = below(total);
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const auto w = std::uint64_t(qMax(weights[i], 0));
        if (r < w)
            return i;
        r -= w;
    }
    return weights.size() - 1;
}
