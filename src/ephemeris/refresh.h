// The refresh step: everything the icon and the restored window show,
// recomputed from one clock reading.
#pragma once

#include <cstdint>

#include "ephemeris/spot_transits.h"
#include "text/fixed_text.h"

// The day's transit times as "hh:mm" joined by ", " ("06:58, 16:54"); built
// together with TransitTable.
extern FixedText<60> TransitListText;
// The three status lines of the restored window.
extern FixedText<80> ClockLine;     // "Sat Jul 16 16:00:00 1994\n"
extern FixedText<80> MeridianLine;  // "Current Meridian....: 327.250000°\r\n"
extern FixedText<80> TransitLine;   // "Local Transit times: 06:58, 16:54"
// Status lines beyond those three: the spot's longitude in use and where it
// comes from, and (empty unless the measurement is old) a warning.
extern FixedText<80> GrsLine;     // "GRS longitude 102° (91° on 2026-06-01, +1.75°/month)"
extern FixedText<80> GrsAgeLine;  // "measured 14 months ago: check a current value"
// The moment of the last refresh, Julian day in Universal Time.
extern double RefreshMomentUt;
// Spot-phase picture to show, 1..16; and the phase whose resource name is in
// SpotIconName (0: none yet).
extern std::uint8_t SpotPhase;
extern std::uint8_t ShownPhase;
extern FixedText<10> SpotIconName;  // "SPOT01" .. "SPOT16"

// Reads the clock; computes the moons, the day's transits when the table is
// empty or was built for another local day (with what the site sees of
// them), the central meridian of the moment, the next observable transit, the
// status lines, the icon title and the spot phase; and requests a repaint.
void Refresh();

// Fills TransitTable and TransitListText from G, the rotation (degrees) the
// spot still needed at local midnight until it reached the central meridian,
// at the rate the meridian gains on the spot (degrees per day; less than the
// table's rotation while the spot drifts to higher longitudes).
void BuildTransitTable(double degreesToTransitAtMidnight,
                       double degreesPerDay = kTableRotationDegreesPerDay);

// The spot phase for spot angle A (degrees) when the icon follows the real
// rotation; normal is Settings.RBNormal.
std::uint8_t RealTimeSpotPhase(double spotAngle, bool normal);

// The next phase of the animation: one step forward (normal) or back, 1..16
// round.
std::uint8_t AnimatedSpotPhase(std::uint8_t phase, bool normal);

// Puts every record above back to its state at program start and forgets the
// day the table was built for. For tests.
void ResetRefreshState();
