/*
 * Builds fixed-size colour palettes and maps pixels to their entries. Palette::build counts the
 * opaque colours of all given pictures and puts the key colours first. It spends the remaining
 * entries on colours that lie far from every key: medianCut groups those colours, a few Lloyd
 * rounds move the group means while the keys stay put, and black fills any leftover slots. nearest
 * and indices then map a pixel to the entry with the lowest weighted squared distance, the same
 * measure used while building, so entries are chosen and used alike.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {
namespace {

// Perceptual-ish weights: the eye tells greens apart best, blues least.
double distance(double r1, double g1, double b1, double r2, double g2, double b2)
{
    // Weights the squared channel differences 2, 4 and 3 for red, green and blue. A difference of
    // 1 in green alone scores 4; in blue alone it scores 3.
    const double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return 2.0 * dr * dr + 4.0 * dg * dg + 3.0 * db * db;
}

// In build the weight is the square root of a colour's pixel count; in medianCut's output it is
// the box's total weight.
struct Sample {
    double r, g, b, weight;
};

// Median cut: split the box with the largest weighted spread until there
// are `count` boxes; each box gives its weighted mean.
std::vector<Sample> medianCut(std::vector<Sample> samples, int count)
{
    struct Box {
        std::vector<Sample> samples;
        double spread = 0;
        int axis = 0;
    };
    auto measure = [](Box& box) {
        // The bounds start beyond any channel value from 0 to 255, so the first sample sets both.
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9}, w = 0;
        for (const Sample& s : box.samples) {
            const double v[3] = {s.r, s.g, s.b};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v[i]);
                hi[i] = std::max(hi[i], v[i]);
            }
            w += s.weight;
        }
        const double scale[3] = {2, 4, 3};
        box.spread = -1;
        for (int i = 0; i < 3; ++i) {
            // The score is the channel range times the square root of that channel's distance
            // weight times the square root of the box's total weight. A narrow but heavy box can
            // therefore outrank a wide, light one.
            const double spread = (hi[i] - lo[i]) * std::sqrt(scale[i]) * std::sqrt(w);
            if (spread > box.spread) {
                box.spread = spread;
                box.axis = i;
            }
        }
        // A box of fewer than two samples cannot be split, so it is never picked.
        if (box.samples.size() < 2)
            box.spread = -1;
    };
    std::vector<Box> boxes(1);
    boxes[0].samples = std::move(samples);
    measure(boxes[0]);
    while (static_cast<int>(boxes.size()) < count) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.spread < b.spread;
        });
        // The loop stops once every box is a single colour, so fewer than count means can be
        // returned.
        if (widest->spread <= 0)
            break;
        const int axis = widest->axis;
        auto key = [axis](const Sample& s) { return axis == 0 ? s.r : axis == 1 ? s.g : s.b; };
        std::vector<Sample>& all = widest->samples;
        // The stable sort keeps samples with equal keys in input order, which keeps the result
        // deterministic.
        std::stable_sort(all.begin(), all.end(),
                         [&](const Sample& a, const Sample& b) { return key(a) < key(b); });
        double total = 0;
        for (const Sample& s : all)
            total += s.weight;
        double run = 0;
        // The cut is the first index where the weight before it reaches half the total, kept
        // between 1 and size - 1 so both halves are non-empty. For weights 1, 1, 1, 5 the loop
        // ends at cut 3, putting the heavy sample alone in the upper box. A box picked here has at
        // least two samples.
        std::size_t cut = 1;
        for (; cut < all.size() - 1; ++cut) {
            run += all[cut - 1].weight;
            if (run >= total / 2)
                break;
        }
        Box upper;
        upper.samples.assign(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end());
        // The lower part stays in the box that was split, and the upper part becomes a new box.
        all.resize(cut);
        measure(*widest);
        measure(upper);
        boxes.push_back(std::move(upper));
    }
    std::vector<Sample> means;
    for (const Box& box : boxes) {
        Sample m{0, 0, 0, 0};
        for (const Sample& s : box.samples) {
            m.r += s.r * s.weight;
            m.g += s.g * s.weight;
            m.b += s.b * s.weight;
            m.weight += s.weight;
        }
        // A box whose weight is zero yields no mean.
        if (m.weight > 0)
            means.push_back({m.r / m.weight, m.g / m.weight, m.b / m.weight, m.weight});
    }
    return means;
}

} // namespace

Palette Palette::build(const std::vector<const QImage*>& pictures, const std::vector<QRgb>& keys,
                       int size)
{
    // Alpha is forced to opaque, so colours differing only in alpha share one count. The map's
    // ordered iteration keeps the build deterministic.
    std::map<QRgb, double> histogram;
    for (const QImage* picture : pictures) {
        const QImage image = picture->convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(row[x]) >= 128)
                    histogram[row[x] | 0xFF000000u] += 1;
        }
    }
    Palette palette;
    // Keys are forced opaque and deduplicated, keeping the first occurrence in the given order.
    for (QRgb key : keys)
        if (std::find(palette.m_colours.begin(), palette.m_colours.end(), key | 0xFF000000u) ==
            palette.m_colours.end())
            palette.m_colours.push_back(key | 0xFF000000u);
    const std::size_t fixed = palette.m_colours.size();

    // The colours that the keys do not already match closely; square-root
    // weights so that thin edges count beside large flat areas.
    std::vector<Sample> samples;
    for (const auto& [rgb, count] : histogram) {
        double best = 1e18;
        for (std::size_t i = 0; i < fixed; ++i)
            best = std::min(best,
                            distance(qRed(rgb), qGreen(rgb), qBlue(rgb), qRed(palette.m_colours[i]),
                                     qGreen(palette.m_colours[i]), qBlue(palette.m_colours[i])));
        // Colours within distance 27 of some key are left to that key. A green difference of 2
        // alone scores 16 and is dropped; 3 scores 36 and is kept.
        if (best > 9 * 3)
            samples.push_back(
                {double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb)), std::sqrt(count)});
    }
    // When the keys already fill size, no further colours are added.
    const int free = size - static_cast<int>(fixed);
    if (free > 0 && !samples.empty()) {
        std::vector<Sample> centres = medianCut(samples, free);
        // A few rounds of Lloyd's refinement, the keys held in place.
        for (int round = 0; round < 6; ++round) {
            std::vector<Sample> sums(centres.size(), Sample{0, 0, 0, 0});
            for (const Sample& s : samples) {
                double best = 1e18;
                int bestIndex = -1;
                // best starts at the nearest key's distance, so a sample closer to a key than to
                // every centre adds to no sum.
                for (std::size_t i = 0; i < fixed; ++i) {
                    const double d =
                        distance(s.r, s.g, s.b, qRed(palette.m_colours[i]),
                                 qGreen(palette.m_colours[i]), qBlue(palette.m_colours[i]));
                    if (d < best)
                        best = d;
                }
                for (std::size_t i = 0; i < centres.size(); ++i) {
                    const double d =
                        distance(s.r, s.g, s.b, centres[i].r, centres[i].g, centres[i].b);
                    if (d < best) {
                        best = d;
                        bestIndex = static_cast<int>(i);
                    }
                }
                if (bestIndex >= 0) {
                    Sample& sum = sums[static_cast<std::size_t>(bestIndex)];
                    sum.r += s.r * s.weight;
                    sum.g += s.g * s.weight;
                    sum.b += s.b * s.weight;
                    sum.weight += s.weight;
                }
            }
            // A centre that gathers no samples keeps its previous position.
            for (std::size_t i = 0; i < centres.size(); ++i)
                if (sums[i].weight > 0)
                    centres[i] = {sums[i].r / sums[i].weight, sums[i].g / sums[i].weight,
                                  sums[i].b / sums[i].weight, sums[i].weight};
        }
        for (const Sample& c : centres) {
            const QRgb rgb =
                qRgb(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
            // Rounding can make a centre equal a key or another centre; such duplicates are
            // skipped and their slots are later filled with black.
            if (std::find(palette.m_colours.begin(), palette.m_colours.end(), rgb) ==
                palette.m_colours.end())
                palette.m_colours.push_back(rgb);
        }
    }
    while (static_cast<int>(palette.m_colours.size()) < size)
        palette.m_colours.push_back(qRgb(0, 0, 0));
    // When there are more keys than size, this cuts the list and drops the last keys.
    palette.m_colours.resize(static_cast<std::size_t>(size));
    return palette;
}

// Scans all entries, and ties go to the lowest index. An exact match ends the scan, and an empty
// palette gives 0.
int Palette::nearest(QRgb colour) const
{
    double best = 1e18;
    int bestIndex = 0;
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        const double d = distance(qRed(colour), qGreen(colour), qBlue(colour), qRed(m_colours[i]),
                                  qGreen(m_colours[i]), qBlue(m_colours[i]));
        if (d < best) {
            best = d;
            bestIndex = static_cast<int>(i);
            if (d == 0)
                break;
        }
    }
    return bestIndex;
}

std::vector<unsigned char> Palette::indices(const QImage& picture) const
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The cache means nearest runs once per distinct colour rather than once per pixel.
    std::map<QRgb, int> cache;
    std::vector<unsigned char> out;
    out.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is ignored, so transparent pixels take the entry nearest to their RGB.
            const QRgb rgb = row[x] | 0xFF000000u;
            auto it = cache.find(rgb);
            if (it == cache.end())
                it = cache.emplace(rgb, nearest(rgb)).first;
            out.push_back(static_cast<unsigned char>(it->second));
        }
    }
    return out;
}

} // namespace assetgen
