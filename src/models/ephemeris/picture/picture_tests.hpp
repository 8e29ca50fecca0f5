#pragma once
// What judges a planetary picture against the price: the wave (a periodic curve of the picture's
// value, one cycle a step, fitted to a price oscillator), the turning points of a zigzag, the
// effectiveness test (where turning points lie around each picture time), the hit count, the random
// coefficients and pictures of the random search, and the export pairs of the picture times.
#include "models/ephemeris/picture/planetary_picture.hpp"

#include <string>
#include <utility>
#include <vector>

namespace qv {

// A turning point: its moment and direction (+1 peak, -1 trough).
struct TPictureTurn
{
    double T = 0;
    int Direction = 0;
};

// The wave over the half-day samples: harmonics 1..N fitted to the oscillator at bars From..To
// (OscillatorAtBar[i] and the picture's bar values; either order, limited to the bars). Empty for S 0.
std::vector<double> CalcWave(const TPlanetaryPicture& Picture, const std::vector<double>& OscillatorAtBar,
                             int Harmonics, double S, int From, int To);

// The turning points of a zigzag over bars 1..N (Zigzag[i], BarMoments[i]; index 0 unused), newest
// first, at most Count.
std::vector<TPictureTurn> PictureTurningPoints(const std::vector<double>& Zigzag,
                                               const std::vector<double>& BarMoments, int Count);

// (offset in days, direction) of every turning point within dT days of a picture time (ends
// included), times in list order.
std::vector<std::pair<double, int>> CalcEffectiveness(const std::vector<TPictureTime>& Times,
                                                      const std::vector<TPictureTurn>& Turns, double DTDays);
// Pairs (turning point, picture time) strictly closer than Distance days.
int CountHits(const std::vector<TPictureTurn>& Turns, const std::vector<TPictureTime>& Times,
              double DistanceDays);

// The coefficients -M..M without 0, +-1 three times, +-2 twice, the others once.
std::vector<int> RandomCoefficientList(int M);
int RandomCoefficient(int M);
// N distinct bodies 0..9 with random coefficients, sorted by body; the display text beside them.
std::vector<TPictureTerm> RandomPicture(int N, int M, std::string& DisplayText);
// "+" for 1, "-" for -1, the number for -2 and below, "+" and the number for 2 and above.
std::string CoefficientText(int K);

// The export pairs: (t + zone offset in hours of t / 24 days, 1).
std::vector<std::pair<double, double>> PictureTimePairs(const std::vector<TPictureTime>& Times,
                                                        const std::function<double(double)>& ZoneHours);

} // namespace qv
