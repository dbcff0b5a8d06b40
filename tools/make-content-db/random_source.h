#pragma once

#include <QList>
#include <cstdint>
#include <random>

// Deterministic random numbers. The engine's sequence is fixed by the C++ standard; every
// range reduction below is our own, so no library's distribution code decides a value and
// the output is the same with any compiler or standard library.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);

    // An independent stream derived from the seed and a salt, so that one part of the
    // generation drawing more or fewer numbers does not shift the values of another part.
    [[nodiscard]] RandomSource stream(std::uint64_t salt) const;

    // Uniform in [0, bound); bound must be positive.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in [low, high], both included.
    qint64 between(qint64 low, qint64 high);
    // True with a probability of perMille / 1000.
    bool chance(int perMille);
    // An index drawn with a probability proportional to weights[i]; weights are >= 0 and not all 0.
    qsizetype weighted(const QList<int> &weights);

    template <typename T> const T &pick(const QList<T> &list)
    {
        return list.at(qsizetype(below(std::uint64_t(list.size()))));
    }

    template <typename T> void shuffle(QList<T> &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, qsizetype(below(std::uint64_t(i) + 1)));
    }

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};
