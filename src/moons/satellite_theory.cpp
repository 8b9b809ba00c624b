// The Galilean moons by Lieske's theory E5, as given by J. Meeus, Astronomical
// Algorithms, 2nd ed. (Willmann-Bell, 1998), chapter 44, "higher accuracy":
// the periodic terms of the longitudes, latitudes and radius vectors, the
// reduction to Jupiter's equator and the projection onto the sky. The terms
// below are Meeus's, with his arguments; each row is one term.
#include "moons/satellite_theory.h"

#include <cmath>
#include <algorithm>
#include <cstddef>

#include "moons/delta_t.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTheoryEpoch = 2443000.5;  // JDE of the theory's t = 0 (1976 August 10)
constexpr double kJupiterRadiiPerAu = 2095;  // 1 AU in Jupiter equatorial radii, for perspective
// c / v: light's speed over each moon's orbital speed, for the moons'
// differential light time.
constexpr double kLightOverOrbitalSpeed[kMoonCount] = {17295, 21819, 27558, 36548};

// The fundamental arguments of the theory, and, for the moon being evaluated,
// its own true longitude L and its great inequality Sigma.
enum Angle : int { l1, l2, l3, l4, p1, p2, p3, p4, w1, w2, w3, w4, psi, Pi, G, Gp, Phi, L, S, kAngles };

struct Factor {
  double multiplier;
  Angle angle;
};

// amplitude * sin (or cos) of (sum of multiplier * angle + phase).
struct Term {
  double amplitude;
  Factor factors[5];
  double phaseDegrees = 0;
};

// Periodic terms of the longitude Sigma, degrees (sine terms). Meeus p. 306-308.
const Term kSigmaIo[] = {
    {0.47259, {{2, l1}, {-2, l2}}},                      // 2(l1 - l2)
    {-0.03478, {{1, p3}, {-1, p4}}},                     // pi3 - pi4
    {0.01081, {{1, l2}, {-2, l3}, {1, p3}}},             // l2 - 2 l3 + pi3
    {0.00738, {{1, Phi}}},                               // Phi
    {0.00713, {{1, l2}, {-2, l3}, {1, p2}}},             // l2 - 2 l3 + pi2
    {-0.00674, {{1, p1}, {1, p3}, {-2, Pi}, {-2, G}}},   // pi1 + pi3 - 2 Pi - 2 G
    {0.00666, {{1, l2}, {-2, l3}, {1, p4}}},             // l2 - 2 l3 + pi4
    {0.00445, {{1, l1}, {-1, p3}}},                      // l1 - pi3
    {-0.00354, {{1, l1}, {-1, l2}}},                     // l1 - l2
    {-0.00317, {{2, psi}, {-2, Pi}}},                    // 2 psi - 2 Pi
    {0.00265, {{1, l1}, {-1, p4}}},                      // l1 - pi4
    {-0.00186, {{1, G}}},                                // G
    {0.00162, {{1, p2}, {-1, p3}}},                      // pi2 - pi3
    {0.00158, {{4, l1}, {-4, l2}}},                      // 4(l1 - l2)
    {-0.00155, {{1, l1}, {-1, l3}}},                     // l1 - l3
    {-0.00138, {{1, psi}, {1, w3}, {-2, Pi}, {-2, G}}},  // psi + omega3 - 2 Pi - 2 G
    {-0.00115, {{2, l1}, {-4, l2}, {2, w2}}},            // 2(l1 - 2 l2 + omega2)
    {0.00089, {{1, p2}, {-1, p4}}},                      // pi2 - pi4
    {0.00085, {{1, l1}, {1, p3}, {-2, Pi}, {-2, G}}},    // l1 + pi3 - 2 Pi - 2 G
    {0.00083, {{1, w2}, {-1, w3}}},                      // omega2 - omega3
    {0.00053, {{1, psi}, {-1, w2}}},                     // psi - omega2
};

const Term kSigmaEuropa[] = {
    {1.06476, {{2, l2}, {-2, l3}}},                              // 2(l2 - l3)
    {0.04256, {{1, l1}, {-2, l2}, {1, p3}}},                     // l1 - 2 l2 + pi3
    {0.03581, {{1, l2}, {-1, p3}}},                              // l2 - pi3
    {0.02395, {{1, l1}, {-2, l2}, {1, p4}}},                     // l1 - 2 l2 + pi4
    {0.01984, {{1, l2}, {-1, p4}}},                              // l2 - pi4
    {-0.01778, {{1, Phi}}},                                      // Phi
    {0.01654, {{1, l2}, {-1, p2}}},                              // l2 - pi2
    {0.01334, {{1, l2}, {-2, l3}, {1, p2}}},                     // l2 - 2 l3 + pi2
    {0.01294, {{1, p3}, {-1, p4}}},                              // pi3 - pi4
    {-0.01142, {{1, l2}, {-1, l3}}},                             // l2 - l3
    {-0.01057, {{1, G}}},                                        // G
    {-0.00775, {{2, psi}, {-2, Pi}}},                            // 2(psi - Pi)
    {0.00524, {{2, l1}, {-2, l2}}},                              // 2(l1 - l2)
    {-0.00460, {{1, l1}, {-1, l3}}},                             // l1 - l3
    {0.00316, {{1, psi}, {-2, G}, {1, w3}, {-2, Pi}}},           // psi - 2 G + omega3 - 2 Pi
    {-0.00203, {{1, p1}, {1, p3}, {-2, Pi}, {-2, G}}},           // pi1 + pi3 - 2 Pi - 2 G
    {0.00146, {{1, psi}, {-1, w3}}},                             // psi - omega3
    {-0.00145, {{2, G}}},                                        // 2 G
    {0.00125, {{1, psi}, {-1, w4}}},                             // psi - omega4
    {-0.00115, {{1, l1}, {-2, l3}, {1, p3}}},                    // l1 - 2 l3 + pi3
    {-0.00094, {{2, l2}, {-2, w2}}},                             // 2(l2 - omega2)
    {0.00086, {{2, l1}, {-4, l2}, {2, w2}}},                     // 2(l1 - 2 l2 + omega2)
    {-0.00086, {{5, Gp}, {-2, G}}, 52.225},                      // 5 G' - 2 G + 52.225
    {-0.00078, {{1, l2}, {-1, l4}}},                             // l2 - l4
    {-0.00064, {{3, l3}, {-7, l4}, {4, p4}}},                    // 3 l3 - 7 l4 + 4 pi4
    {0.00064, {{1, p1}, {-1, p4}}},                              // pi1 - pi4
    {-0.00063, {{1, l1}, {-2, l3}, {1, p4}}},                    // l1 - 2 l3 + pi4
    {0.00058, {{1, w3}, {-1, w4}}},                              // omega3 - omega4
    {0.00056, {{2, psi}, {-2, Pi}, {-2, G}}},                    // 2(psi - Pi - G)
    {0.00056, {{2, l2}, {-2, l4}}},                              // 2(l2 - l4)
    {0.00055, {{2, l1}, {-2, l3}}},                              // 2(l1 - l3)
    {0.00052, {{3, l3}, {-7, l4}, {1, p3}, {3, p4}}},            // 3 l3 - 7 l4 + pi3 + 3 pi4
    {-0.00043, {{1, l1}, {-1, p3}}},                             // l1 - pi3
    {0.00041, {{5, l2}, {-5, l3}}},                              // 5(l2 - l3)
    {0.00041, {{1, p4}, {-1, Pi}}},                              // pi4 - Pi
    {0.00032, {{1, w2}, {-1, w3}}},                              // omega2 - omega3
    {0.00032, {{2, l3}, {-2, G}, {-2, Pi}}},                     // 2(l3 - G - Pi)
};

const Term kSigmaGanymede[] = {
    {0.16490, {{1, l3}, {-1, p3}}},                              // l3 - pi3
    {0.09081, {{1, l3}, {-1, p4}}},                              // l3 - pi4
    {-0.06907, {{1, l2}, {-1, l3}}},                             // l2 - l3
    {0.03784, {{1, p3}, {-1, p4}}},                              // pi3 - pi4
    {0.01846, {{2, l3}, {-2, l4}}},                              // 2(l3 - l4)
    {-0.01340, {{1, G}}},                                        // G
    {-0.01014, {{2, psi}, {-2, Pi}}},                            // 2(psi - Pi)
    {0.00704, {{1, l2}, {-2, l3}, {1, p3}}},                     // l2 - 2 l3 + pi3
    {-0.00620, {{1, l2}, {-2, l3}, {1, p2}}},                    // l2 - 2 l3 + pi2
    {-0.00541, {{1, l3}, {-1, l4}}},                             // l3 - l4
    {0.00381, {{1, l2}, {-2, l3}, {1, p4}}},                     // l2 - 2 l3 + pi4
    {0.00235, {{1, psi}, {-1, w3}}},                             // psi - omega3
    {0.00198, {{1, psi}, {-1, w4}}},                             // psi - omega4
    {0.00176, {{1, Phi}}},                                       // Phi
    {0.00130, {{3, l3}, {-3, l4}}},                              // 3(l3 - l4)
    {0.00125, {{1, l1}, {-1, l3}}},                              // l1 - l3
    {-0.00119, {{5, Gp}, {-2, G}}, 52.225},                      // 5 G' - 2 G + 52.225
    {0.00109, {{1, l1}, {-1, l2}}},                              // l1 - l2
    {-0.00100, {{3, l3}, {-7, l4}, {4, p4}}},                    // 3 l3 - 7 l4 + 4 pi4
    {0.00091, {{1, w3}, {-1, w4}}},                              // omega3 - omega4
    {0.00080, {{3, l3}, {-7, l4}, {1, p3}, {3, p4}}},            // 3 l3 - 7 l4 + pi3 + 3 pi4
    {-0.00075, {{2, l2}, {-3, l3}, {1, p3}}},                    // 2 l2 - 3 l3 + pi3
    {0.00072, {{1, p1}, {1, p3}, {-2, Pi}, {-2, G}}},            // pi1 + pi3 - 2 Pi - 2 G
    {0.00069, {{1, p4}, {-1, Pi}}},                              // pi4 - Pi
    {-0.00058, {{2, l3}, {-3, l4}, {1, p4}}},                    // 2 l3 - 3 l4 + pi4
    {-0.00057, {{1, l3}, {-2, l4}, {1, p4}}},                    // l3 - 2 l4 + pi4
    {0.00056, {{1, l3}, {1, p3}, {-2, Pi}, {-2, G}}},            // l3 + pi3 - 2 Pi - 2 G
    {-0.00052, {{1, l2}, {-2, l3}, {1, p1}}},                    // l2 - 2 l3 + pi1
    {-0.00050, {{1, p2}, {-1, p3}}},                             // pi2 - pi3
    {0.00048, {{1, l3}, {-2, l4}, {1, p3}}},                     // l3 - 2 l4 + pi3
    {-0.00045, {{2, l2}, {-3, l3}, {1, p4}}},                    // 2 l2 - 3 l3 + pi4
    {-0.00041, {{1, p2}, {-1, p4}}},                             // pi2 - pi4
    {-0.00038, {{2, G}}},                                        // 2 G
    {-0.00037, {{1, p3}, {-1, p4}, {1, w3}, {-1, w4}}},          // pi3 - pi4 + omega3 - omega4
    {-0.00032, {{3, l3}, {-7, l4}, {2, p3}, {2, p4}}},           // 3 l3 - 7 l4 + 2 pi3 + 2 pi4
    {0.00030, {{4, l3}, {-4, l4}}},                              // 4(l3 - l4)
    {0.00029, {{1, l3}, {1, p4}, {-2, Pi}, {-2, G}}},            // l3 + pi4 - 2 Pi - 2 G
    {-0.00028, {{1, w3}, {1, psi}, {-2, Pi}, {-2, G}}},          // omega3 + psi - 2 Pi - 2 G
    {0.00026, {{1, l3}, {-1, Pi}, {-1, G}}},                     // l3 - Pi - G
    {0.00024, {{1, l2}, {-3, l3}, {2, l4}}},                     // l2 - 3 l3 + 2 l4
    {0.00021, {{2, l3}, {-2, Pi}, {-2, G}}},                     // 2(l3 - Pi - G)
    {-0.00021, {{1, l3}, {-1, p2}}},                             // l3 - pi2
    {0.00017, {{2, l3}, {-2, p3}}},                              // 2(l3 - pi3)
};

const Term kSigmaCallisto[] = {
    {0.84287, {{1, l4}, {-1, p4}}},                              // l4 - pi4
    {0.03431, {{1, p4}, {-1, p3}}},                              // pi4 - pi3
    {-0.03305, {{2, psi}, {-2, Pi}}},                            // 2(psi - Pi)
    {-0.03211, {{1, G}}},                                        // G
    {-0.01862, {{1, l4}, {-1, p3}}},                             // l4 - pi3
    {0.01186, {{1, psi}, {-1, w4}}},                             // psi - omega4
    {0.00623, {{1, l4}, {1, p4}, {-2, G}, {-2, Pi}}},            // l4 + pi4 - 2 G - 2 Pi
    {0.00387, {{2, l4}, {-2, p4}}},                              // 2(l4 - pi4)
    {-0.00284, {{5, Gp}, {-2, G}}, 52.225},                      // 5 G' - 2 G + 52.225
    {-0.00234, {{2, psi}, {-2, p4}}},                            // 2(psi - pi4)
    {-0.00223, {{1, l3}, {-1, l4}}},                             // l3 - l4
    {-0.00208, {{1, l4}, {-1, Pi}}},                             // l4 - Pi
    {0.00178, {{1, psi}, {1, w4}, {-2, p4}}},                    // psi + omega4 - 2 pi4
    {0.00134, {{1, p4}, {-1, Pi}}},                              // pi4 - Pi
    {0.00125, {{2, l4}, {-2, G}, {-2, Pi}}},                     // 2(l4 - G - Pi)
    {-0.00117, {{2, G}}},                                        // 2 G
    {-0.00112, {{2, l3}, {-2, l4}}},                             // 2(l3 - l4)
    {0.00107, {{3, l3}, {-7, l4}, {4, p4}}},                     // 3 l3 - 7 l4 + 4 pi4
    {0.00102, {{1, l4}, {-1, G}, {-1, Pi}}},                     // l4 - G - Pi
    {0.00096, {{2, l4}, {-1, psi}, {-1, w4}}},                   // 2 l4 - psi - omega4
    {0.00087, {{2, psi}, {-2, w4}}},                             // 2(psi - omega4)
    {-0.00085, {{3, l3}, {-7, l4}, {1, p3}, {3, p4}}},           // 3 l3 - 7 l4 + pi3 + 3 pi4
    {0.00085, {{1, l3}, {-2, l4}, {1, p4}}},                     // l3 - 2 l4 + pi4
    {-0.00081, {{2, l4}, {-2, psi}}},                            // 2(l4 - psi)
    {0.00071, {{1, l4}, {1, p4}, {-2, Pi}, {-3, G}}},            // l4 + pi4 - 2 Pi - 3 G
    {0.00061, {{1, l1}, {-1, l4}}},                              // l1 - l4
    {-0.00056, {{1, psi}, {-1, w3}}},                            // psi - omega3
    {-0.00054, {{1, l3}, {-2, l4}, {1, p3}}},                    // l3 - 2 l4 + pi3
    {0.00051, {{1, l2}, {-1, l4}}},                              // l2 - l4
    {0.00042, {{2, psi}, {-2, G}, {-2, Pi}}},                    // 2(psi - G - Pi)
    {0.00039, {{2, p4}, {-2, w4}}},                              // 2(pi4 - omega4)
    {0.00036, {{1, psi}, {1, Pi}, {-1, p4}, {-1, w4}}},          // psi + Pi - pi4 - omega4
    {0.00035, {{2, Gp}, {-1, G}}, 188.37},                       // 2 G' - G + 188.37
    {-0.00035, {{1, l4}, {-1, p4}, {2, Pi}, {-2, psi}}},         // l4 - pi4 + 2 Pi - 2 psi
    {-0.00032, {{1, l4}, {1, p4}, {-2, Pi}, {-1, G}}},           // l4 + pi4 - 2 Pi - G
    {0.00030, {{2, Gp}, {-2, G}}, 149.15},                       // 2 G' - 2 G + 149.15
    {0.00029, {{3, l3}, {-7, l4}, {2, p3}, {2, p4}}},            // 3 l3 - 7 l4 + 2 pi3 + 2 pi4
    {0.00028, {{1, l4}, {-1, p4}, {2, psi}, {-2, Pi}}},          // l4 - pi4 + 2 psi - 2 Pi
    {-0.00028, {{2, l4}, {-2, w4}}},                             // 2(l4 - omega4)
    {-0.00027, {{1, p3}, {-1, p4}, {1, w3}, {-1, w4}}},          // pi3 - pi4 + omega3 - omega4
    {-0.00026, {{5, Gp}, {-3, G}}, 188.37},                      // 5 G' - 3 G + 188.37
    {0.00025, {{1, w4}, {-1, w3}}},                              // omega4 - omega3
    {-0.00025, {{1, l2}, {-3, l3}, {2, l4}}},                    // l2 - 3 l3 + 2 l4
    {-0.00023, {{3, l3}, {-3, l4}}},                             // 3(l3 - l4)
    {0.00021, {{2, l4}, {-2, Pi}, {-3, G}}},                     // 2 l4 - 2 Pi - 3 G
    {-0.00021, {{2, l3}, {-3, l4}, {1, p4}}},                    // 2 l3 - 3 l4 + pi4
    {0.00019, {{1, l4}, {-1, p4}, {-1, G}}},                     // l4 - pi4 - G
    {-0.00019, {{2, l4}, {-1, p3}, {-1, p4}}},                   // 2 l4 - pi3 - pi4
    {-0.00018, {{1, l4}, {-1, p4}, {1, G}}},                     // l4 - pi4 + G
    {-0.00016, {{1, l4}, {1, p3}, {-2, Pi}, {-2, G}}},           // l4 + pi3 - 2 Pi - 2 G
};

// Periodic terms of the latitude: tan B is their sum (sine terms, radians).
// L is the moon's own true longitude, S its Sigma. Meeus p. 308-309.
const Term kLatitudeIo[] = {
    {0.0006393, {{1, L}, {-1, w1}}},                            // L1 - omega1
    {0.0001825, {{1, L}, {-1, w2}}},                            // L1 - omega2
    {0.0000329, {{1, L}, {-1, w3}}},                            // L1 - omega3
    {-0.0000311, {{1, L}, {-1, psi}}},                          // L1 - psi
    {0.0000093, {{1, L}, {-1, w4}}},                            // L1 - omega4
    {0.0000075, {{3, L}, {-4, l2}, {-1.9927, S}, {1, w2}}},     // 3 L1 - 4 l2 - 1.9927 Sigma1 + omega2
    {0.0000046, {{1, L}, {1, psi}, {-2, Pi}, {-2, G}}},         // L1 + psi - 2 Pi - 2 G
};

const Term kLatitudeEuropa[] = {
    {0.0081004, {{1, L}, {-1, w2}}},                            // L2 - omega2
    {0.0004512, {{1, L}, {-1, w3}}},                            // L2 - omega3
    {-0.0003284, {{1, L}, {-1, psi}}},                          // L2 - psi
    {0.0001160, {{1, L}, {-1, w4}}},                            // L2 - omega4
    {0.0000272, {{1, l1}, {-2, l3}, {1.0146, S}, {1, w2}}},     // l1 - 2 l3 + 1.0146 Sigma2 + omega2
    {-0.0000144, {{1, L}, {-1, w1}}},                           // L2 - omega1
    {0.0000143, {{1, L}, {1, psi}, {-2, Pi}, {-2, G}}},         // L2 + psi - 2 Pi - 2 G
    {0.0000035, {{1, L}, {-1, psi}, {1, G}}},                   // L2 - psi + G
    {-0.0000028, {{1, l1}, {-2, l3}, {1.0146, S}, {1, w3}}},    // l1 - 2 l3 + 1.0146 Sigma2 + omega3
};

const Term kLatitudeGanymede[] = {
    {0.0032402, {{1, L}, {-1, w3}}},                            // L3 - omega3
    {-0.0016911, {{1, L}, {-1, psi}}},                          // L3 - psi
    {0.0006847, {{1, L}, {-1, w4}}},                            // L3 - omega4
    {-0.0002797, {{1, L}, {-1, w2}}},                           // L3 - omega2
    {0.0000321, {{1, L}, {1, psi}, {-2, Pi}, {-2, G}}},         // L3 + psi - 2 Pi - 2 G
    {0.0000051, {{1, L}, {-1, psi}, {1, G}}},                   // L3 - psi + G
    {-0.0000045, {{1, L}, {-1, psi}, {-1, G}}},                 // L3 - psi - G
    {-0.0000045, {{1, L}, {1, psi}, {-2, Pi}}},                 // L3 + psi - 2 Pi
    {0.0000037, {{1, L}, {1, psi}, {-2, Pi}, {-3, G}}},         // L3 + psi - 2 Pi - 3 G
    {0.0000030, {{2, l2}, {-3, L}, {4.03, S}, {1, w2}}},        // 2 l2 - 3 L3 + 4.03 Sigma3 + omega2
    {-0.0000021, {{2, l2}, {-3, L}, {4.03, S}, {1, w3}}},       // 2 l2 - 3 L3 + 4.03 Sigma3 + omega3
};

const Term kLatitudeCallisto[] = {
    {-0.0076579, {{1, L}, {-1, psi}}},                          // L4 - psi
    {0.0044134, {{1, L}, {-1, w4}}},                            // L4 - omega4
    {-0.0005112, {{1, L}, {-1, w3}}},                           // L4 - omega3
    {0.0000773, {{1, L}, {1, psi}, {-2, Pi}, {-2, G}}},         // L4 + psi - 2 Pi - 2 G
    {0.0000104, {{1, L}, {-1, psi}, {1, G}}},                   // L4 - psi + G
    {-0.0000102, {{1, L}, {-1, psi}, {-1, G}}},                 // L4 - psi - G
    {0.0000088, {{1, L}, {1, psi}, {-2, Pi}, {-3, G}}},         // L4 + psi - 2 Pi - 3 G
    {-0.0000038, {{1, L}, {1, psi}, {-2, Pi}, {-1, G}}},        // L4 + psi - 2 Pi - G
};

// Periodic terms of the radius vector: R = a (1 + their sum) (cosine terms).
// Meeus p. 309-310.
const Term kRadiusIo[] = {
    {-0.0041339, {{2, l1}, {-2, l2}}},                   // 2(l1 - l2)
    {-0.0000387, {{1, l1}, {-1, p3}}},                   // l1 - pi3
    {-0.0000214, {{1, l1}, {-1, p4}}},                   // l1 - pi4
    {0.0000170, {{1, l1}, {-1, l2}}},                    // l1 - l2
    {-0.0000131, {{4, l1}, {-4, l2}}},                   // 4(l1 - l2)
    {0.0000106, {{1, l1}, {-1, l3}}},                    // l1 - l3
    {-0.0000066, {{1, l1}, {1, p3}, {-2, Pi}, {-2, G}}}, // l1 + pi3 - 2 Pi - 2 G
};

const Term kRadiusEuropa[] = {
    {0.0093848, {{1, l1}, {-1, l2}}},                    // l1 - l2
    {-0.0003116, {{1, l2}, {-1, p3}}},                   // l2 - pi3
    {-0.0001744, {{1, l2}, {-1, p4}}},                   // l2 - pi4
    {-0.0001442, {{1, l2}, {-1, p2}}},                   // l2 - pi2
    {0.0000553, {{1, l2}, {-1, l3}}},                    // l2 - l3
    {0.0000523, {{1, l1}, {-1, l3}}},                    // l1 - l3
    {-0.0000290, {{2, l1}, {-2, l2}}},                   // 2(l1 - l2)
    {0.0000164, {{2, l2}, {-2, w2}}},                    // 2(l2 - omega2)
    {0.0000107, {{1, l1}, {-2, l3}, {1, p3}}},           // l1 - 2 l3 + pi3
    {-0.0000102, {{1, l2}, {-1, p1}}},                   // l2 - pi1
    {-0.0000091, {{2, l1}, {-2, l3}}},                   // 2(l1 - l3)
};

const Term kRadiusGanymede[] = {
    {-0.0014388, {{1, l3}, {-1, p3}}},                   // l3 - pi3
    {-0.0007917, {{1, l3}, {-1, p4}}},                   // l3 - pi4
    {0.0006342, {{1, l2}, {-1, l3}}},                    // l2 - l3
    {-0.0001761, {{2, l3}, {-2, l4}}},                   // 2(l3 - l4)
    {0.0000294, {{1, l3}, {-1, l4}}},                    // l3 - l4
    {-0.0000156, {{3, l3}, {-3, l4}}},                   // 3(l3 - l4)
    {0.0000156, {{1, l1}, {-1, l3}}},                    // l1 - l3
    {-0.0000153, {{1, l1}, {-1, l2}}},                   // l1 - l2
    {0.0000070, {{2, l2}, {-3, l3}, {1, p3}}},           // 2 l2 - 3 l3 + pi3
    {-0.0000051, {{1, l3}, {1, p3}, {-2, Pi}, {-2, G}}}, // l3 + pi3 - 2 Pi - 2 G
};

const Term kRadiusCallisto[] = {
    {-0.0073546, {{1, l4}, {-1, p4}}},                   // l4 - pi4
    {0.0001621, {{1, l4}, {-1, p3}}},                    // l4 - pi3
    {0.0000974, {{1, l3}, {-1, l4}}},                    // l3 - l4
    {-0.0000543, {{1, l4}, {1, p4}, {-2, Pi}, {-2, G}}}, // l4 + pi4 - 2 Pi - 2 G
    {-0.0000271, {{2, l4}, {-2, p4}}},                   // 2(l4 - pi4)
    {0.0000182, {{1, l4}, {-1, Pi}}},                    // l4 - Pi
    {0.0000177, {{2, l3}, {-2, l4}}},                    // 2(l3 - l4)
    {-0.0000167, {{2, l4}, {-1, psi}, {-1, w4}}},        // 2 l4 - psi - omega4
    {0.0000167, {{1, psi}, {-1, w4}}},                   // psi - omega4
    {-0.0000155, {{2, l4}, {-2, Pi}, {-2, G}}},          // 2(l4 - Pi - G)
    {0.0000142, {{2, l4}, {-2, psi}}},                   // 2(l4 - psi)
    {0.0000105, {{1, l1}, {-1, l4}}},                    // l1 - l4
    {0.0000092, {{1, l2}, {-1, l4}}},                    // l2 - l4
    {-0.0000089, {{1, l4}, {-1, Pi}, {-1, G}}},          // l4 - Pi - G
    {-0.0000062, {{1, l4}, {1, p4}, {-2, Pi}, {-3, G}}}, // l4 + pi4 - 2 Pi - 3 G
    {0.0000048, {{2, l4}, {-2, w4}}},                    // 2(l4 - omega4)
};

struct Series {
  const Term* terms;
  std::size_t count;
};
template <std::size_t N>
constexpr Series SeriesOf(const Term (&terms)[N]) {
  return {terms, N};
}

struct MoonTheory {
  Series sigma, latitude, radius;
  double semiMajorAxis;  // Jupiter equatorial radii
};

const MoonTheory kMoons[kMoonCount] = {
    {SeriesOf(kSigmaIo), SeriesOf(kLatitudeIo), SeriesOf(kRadiusIo), 5.90569},
    {SeriesOf(kSigmaEuropa), SeriesOf(kLatitudeEuropa), SeriesOf(kRadiusEuropa), 9.39657},
    {SeriesOf(kSigmaGanymede), SeriesOf(kLatitudeGanymede), SeriesOf(kRadiusGanymede), 14.98832},
    {SeriesOf(kSigmaCallisto), SeriesOf(kLatitudeCallisto), SeriesOf(kRadiusCallisto), 26.36273},
};

// Mean longitudes l, perijoves pi, nodes omega and the other arguments at t
// days after the epoch, in radians. Meeus p. 305-306.
struct Arguments {
  double angle[kAngles] = {};
};

double Degrees(double constant, double rate, double t) {
  return (constant + rate * t) * kRadiansPerDegree;
}

Arguments ArgumentsAt(double t) {
  Arguments a;
  double* v = a.angle;
  v[l1] = Degrees(106.07719, 203.488955790, t);
  v[l2] = Degrees(175.73161, 101.374724735, t);
  v[l3] = Degrees(120.55883, 50.317609207, t);
  v[l4] = Degrees(84.44459, 21.571071177, t);
  v[p1] = Degrees(97.0881, 0.16138586, t);
  v[p2] = Degrees(154.8663, 0.04726307, t);
  v[p3] = Degrees(188.1840, 0.00712734, t);
  v[p4] = Degrees(335.2868, 0.00184000, t);
  v[w1] = Degrees(312.3346, -0.13279386, t);
  v[w2] = Degrees(100.4411, -0.03263064, t);
  v[w3] = Degrees(119.1942, -0.00717703, t);
  v[w4] = Degrees(322.6186, -0.00175934, t);
  // Principal inequality in the longitude of Jupiter.
  const double gamma = 0.33033 * std::sin(Degrees(163.679, 0.0010512, t)) +
                       0.03439 * std::sin(Degrees(34.486, -0.0161731, t));
  v[Phi] = Degrees(199.6766, 0.17379190, t);  // phase of free libration
  v[psi] = Degrees(316.5182, -0.00000208, t);  // node of Jupiter's equator on the ecliptic
  v[G] = Degrees(30.23756 + gamma, 0.0830925701, t);  // mean anomaly of Jupiter
  v[Gp] = Degrees(31.97853, 0.0334597339, t);          // mean anomaly of Saturn
  v[Pi] = 13.469942 * kRadiansPerDegree;               // longitude of Jupiter's perihelion
  return a;
}

double SumSines(const Series& series, const double* angle) {
  double sum = 0;
  for (std::size_t i = 0; i < series.count; ++i) {
    const Term& term = series.terms[i];
    double argument = term.phaseDegrees * kRadiansPerDegree;
    for (const Factor& f : term.factors) argument += f.multiplier * angle[f.angle];
    sum += term.amplitude * std::sin(argument);
  }
  return sum;
}

double SumCosines(const Series& series, const double* angle) {
  double sum = 0;
  for (std::size_t i = 0; i < series.count; ++i) {
    const Term& term = series.terms[i];
    double argument = term.phaseDegrees * kRadiansPerDegree;
    for (const Factor& f : term.factors) argument += f.multiplier * angle[f.angle];
    sum += term.amplitude * std::cos(argument);
  }
  return sum;
}

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A moon's position in the frame of Jupiter's equator, x towards the
// ascending node of that equator on the ecliptic, in equatorial radii, and its
// radius vector. Meeus p. 310-311.
struct OrbitPosition {
  Vector3 position;
  double radius = 0;
};

OrbitPosition OrbitPositionOf(int moon, const Arguments& arguments) {
  const MoonTheory& theory = kMoons[moon - 1];
  double angle[kAngles];
  for (int i = 0; i < kAngles; ++i) angle[i] = arguments.angle[i];
  const double sigma = SumSines(theory.sigma, angle) * kRadiansPerDegree;
  angle[L] = angle[l1 + (moon - 1)] + sigma;
  angle[S] = sigma;
  const double latitude = std::atan(SumSines(theory.latitude, angle));
  OrbitPosition result;
  result.radius = theory.semiMajorAxis * (1 + SumCosines(theory.radius, angle));
  // The precession from B1950 to the date is added to both L and psi, so it
  // drops out of their difference.
  const double fromNode = angle[L] - angle[psi];
  result.position = {result.radius * std::cos(fromNode) * std::cos(latitude),
                     result.radius * std::sin(fromNode) * std::cos(latitude),
                     result.radius * std::sin(latitude)};
  return result;
}

// The sky axes of one viewpoint expressed in the frame of Jupiter's equator:
// a moon's x, y, z on the sky are the dot products of its position with them.
struct SkyAxes {
  Vector3 x, y, z;
};

// Jupiter's equator frame turned into the ecliptic of date: the rotations of
// Meeus p. 311-312 through I (Jupiter's equator on its orbit), psi - Omega, i
// (the orbit on the ecliptic) and Omega (the orbit's node).
struct EquatorToEcliptic {
  Vector3 row[3];  // ecliptic x, y, z as combinations of the equator frame's axes
};

EquatorToEcliptic EquatorToEclipticAt(double jde, double psiOfDate) {
  const double T1900 = (jde - 2415020.5) / 36525;
  const double T2000 = (jde - 2451545.0) / 36525;
  const double I = (3.120262 + 0.0006 * T1900) * kRadiansPerDegree;
  // Jupiter's orbit on the ecliptic and mean equinox of date (Meeus table 31.A).
  const double i =
      (1.303267 + T2000 * (-0.0054965 + T2000 * (0.00000466 - T2000 * 0.000000002))) *
      kRadiansPerDegree;
  const double node =
      (100.464407 + T2000 * (1.0209774 + T2000 * (0.00040315 + T2000 * 0.000000404))) *
      kRadiansPerDegree;
  const double phi = psiOfDate - node;
  // The product Rz(node) Rx(i) Rz(phi) Rx(I), applied to the unit vectors.
  const double cI = std::cos(I), sI = std::sin(I), cPhi = std::cos(phi), sPhi = std::sin(phi);
  const double ci = std::cos(i), si = std::sin(i), cNode = std::cos(node), sNode = std::sin(node);
  auto turn = [&](Vector3 v) {
    const Vector3 a{v.x, v.y * cI - v.z * sI, v.y * sI + v.z * cI};
    const Vector3 b{a.x * cPhi - a.y * sPhi, a.x * sPhi + a.y * cPhi, a.z};
    const Vector3 c{b.x, b.y * ci - b.z * si, b.y * si + b.z * ci};
    return Vector3{c.x * cNode - c.y * sNode, c.x * sNode + c.y * cNode, c.z};
  };
  const Vector3 ex = turn({1, 0, 0}), ey = turn({0, 1, 0}), ez = turn({0, 0, 1});
  return {{{ex.x, ey.x, ez.x}, {ex.y, ey.y, ez.y}, {ex.z, ey.z, ez.z}}};
}

// An ecliptic vector in the equator frame (the transposed rotation).
Vector3 ToEquatorFrame(const EquatorToEcliptic& m, const Vector3& v) {
  return {m.row[0].x * v.x + m.row[1].x * v.y + m.row[2].x * v.z,
          m.row[0].y * v.x + m.row[1].y * v.y + m.row[2].y * v.z,
          m.row[0].z * v.x + m.row[1].z * v.y + m.row[2].z * v.z};
}

// Sky axes for a viewer who sees Jupiter at ecliptic longitude lambda and
// latitude beta (Meeus p. 312, steps 5 and 6): west, north, and away along the
// line of sight; then turned about the line of sight by D so that y follows
// Jupiter's projected pole.
SkyAxes SkyAxesFor(const EquatorToEcliptic& m, double lambda, double beta) {
  const Vector3 west{std::sin(lambda), -std::cos(lambda), 0};
  const Vector3 north{-std::sin(beta) * std::cos(lambda), -std::sin(beta) * std::sin(lambda),
                      std::cos(beta)};
  const Vector3 away{std::cos(beta) * std::cos(lambda), std::cos(beta) * std::sin(lambda),
                     std::sin(beta)};
  const Vector3 w = ToEquatorFrame(m, west), n = ToEquatorFrame(m, north);
  // The pole is the equator frame's z axis: its west and north parts give D.
  const double D = std::atan2(w.z, n.z);
  const double cosD = std::cos(D), sinD = std::sin(D);
  return {{w.x * cosD - n.x * sinD, w.y * cosD - n.y * sinD, w.z * cosD - n.z * sinD},
          {w.x * sinD + n.x * cosD, w.y * sinD + n.y * cosD, w.z * sinD + n.z * cosD},
          ToEquatorFrame(m, away)};
}

// Precession from the equinox of B1950 to that of the date, radians.
double PrecessionSinceB1950(double jde) {
  const double T0 = (jde - 2433282.423) / 36525;
  return (1.3966626 + 0.0003088 * T0) * T0 * kRadiansPerDegree;
}

// Everything about one observed moment that all four moons share.
struct Moment {
  Arguments arguments;
  SkyAxes earthAxes, sunAxes;
  double geoDistanceAu = 0, helioDistanceAu = 0;
};

Moment MomentAt(double jde, const JupiterSight& sight) {
  Moment m;
  m.arguments = ArgumentsAt(jde - kTheoryEpoch - sight.lightTimeDays);
  const EquatorToEcliptic m2e = EquatorToEclipticAt(jde, m.arguments.angle[psi] + PrecessionSinceB1950(jde));
  m.earthAxes = SkyAxesFor(m2e, sight.geoLongitude, sight.geoLatitude);
  m.sunAxes = SkyAxesFor(m2e, sight.helioLongitude, sight.helioLatitude);
  m.geoDistanceAu = sight.geoDistanceAu;
  m.helioDistanceAu = sight.helioDistanceAu;
  return m;
}

SatellitePosition OnSky(const SkyAxes& axes, const Vector3& p) {
  return {Dot(axes.x, p), Dot(axes.y, p), Dot(axes.z, p)};
}

// Perspective: the offset in units of Jupiter's apparent radius for a viewer
// distanceAu from Jupiter, the moon being z radii nearer or farther.
void ApplyPerspective(SatellitePosition& s, double distanceAu) {
  const double w = distanceAu / (distanceAu + s.z / kJupiterRadiiPerAu);
  s.x *= w;
  s.y *= w;
}

// The shadow's point on the globe: on the sunward side of the disk behind
// fromSun, with the globe mapped to the unit sphere by its semi-axes (the pole
// lies within a few degrees of the sky's y axis for both viewers), turned
// into the Earth's sky axes and mapped back.
SatellitePosition ShadowSeenFromEarth(const SatellitePosition& fromSun, const Moment& m) {
  const double u = fromSun.x / kDiskEquatorialRadius, v = fromSun.y / kDiskPolarRadius;
  const double w = -std::sqrt(std::max(0.0, 1 - u * u - v * v));
  const Vector3& sx = m.sunAxes.x;
  const Vector3& sy = m.sunAxes.y;
  const Vector3& sz = m.sunAxes.z;
  const Vector3 onGlobe{u * sx.x + v * sy.x + w * sz.x, u * sx.y + v * sy.y + w * sz.y,
                        u * sx.z + v * sy.z + w * sz.z};
  const SatellitePosition seen = OnSky(m.earthAxes, onGlobe);
  return {seen.x * kDiskEquatorialRadius, seen.y * kDiskPolarRadius, seen.z * kDiskEquatorialRadius};
}

MoonViews ViewsOf(int moon, const Moment& m) {
  const OrbitPosition orbit = OrbitPositionOf(moon, m.arguments);
  MoonViews views;
  views.fromEarth = OnSky(m.earthAxes, orbit.position);
  // Differential light time: a moon nearer or farther than Jupiter is seen as
  // it was a little later or earlier, moved along its orbit (Meeus p. 313).
  const double along = views.fromEarth.x / orbit.radius;
  views.fromEarth.x += std::abs(views.fromEarth.z) / kLightOverOrbitalSpeed[moon - 1] *
                       std::sqrt(std::max(0.0, 1 - along * along));
  ApplyPerspective(views.fromEarth, m.geoDistanceAu);
  views.fromSun = OnSky(m.sunAxes, orbit.position);
  ApplyPerspective(views.fromSun, m.helioDistanceAu);
  views.shadowFromEarth = ShadowSeenFromEarth(views.fromSun, m);
  return views;
}

}  // namespace

SatelliteGeometry SatelliteGeometryAt(double jde, const JupiterSight& sight) {
  const Moment m = MomentAt(jde, sight);
  SatelliteGeometry geometry;
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    const MoonViews views = ViewsOf(moon, m);
    geometry.fromEarth[moon - 1] = views.fromEarth;
    geometry.fromSun[moon - 1] = views.fromSun;
    geometry.shadowFromEarth[moon - 1] = views.shadowFromEarth;
  }
  return geometry;
}

SatelliteGeometry ComputeSatelliteGeometry(double jdUT) {
  const double jde = JulianEphemerisDay(jdUT);
  return SatelliteGeometryAt(jde, ComputeJupiterSight(jde));
}

GlobeOrientation GlobeOrientationAt(double jde, const JupiterSight& sight) {
  const Arguments arguments = ArgumentsAt(jde - kTheoryEpoch - sight.lightTimeDays);
  // The Earth's sky axes are turned so that y follows Jupiter's projected
  // pole; the celestial pole, taken into the ecliptic of date, gives the
  // celestial north on the same sky.
  const double T = (jde - 2451545.0) / 36525;
  const double obliquity = (23.4392911 - (46.8150 + (0.00059 - 0.001813 * T) * T) * T / 3600) * kRadiansPerDegree;
  const double lambda = sight.geoLongitude, beta = sight.geoLatitude;
  const Vector3 away{std::cos(beta) * std::cos(lambda), std::cos(beta) * std::sin(lambda), std::sin(beta)};
  const Vector3 celestialPole{0, std::sin(obliquity), std::cos(obliquity)};
  const double along = Dot(celestialPole, away);
  Vector3 north{celestialPole.x - along * away.x, celestialPole.y - along * away.y,
                celestialPole.z - along * away.z};
  const double length = std::sqrt(Dot(north, north));
  north = {north.x / length, north.y / length, north.z / length};
  const Vector3 east{north.y * away.z - north.z * away.y, north.z * away.x - north.x * away.z,
                     north.x * away.y - north.y * away.x};
  // The sky's y axis, as ecliptic vector, is the projected pole.
  const EquatorToEcliptic m2e = EquatorToEclipticAt(jde, arguments.angle[psi] + PrecessionSinceB1950(jde));
  const Vector3 pole{m2e.row[0].z, m2e.row[1].z, m2e.row[2].z};
  GlobeOrientation orientation;
  orientation.poleAngle = std::atan2(Dot(pole, east), Dot(pole, north));
  orientation.earthLatitude = std::asin(std::clamp(-Dot(pole, away), -1.0, 1.0));
  return orientation;
}

MoonViews MoonViewsAt(int moon, double jde, const JupiterSight& sight) {
  return ViewsOf(moon, MomentAt(jde, sight));
}
