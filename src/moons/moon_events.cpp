// The search for the moons' events.
//
// Each moon is followed separately. Its position is sampled at an eighth of
// its orbit, which finds every conjunction (x changing sign) as seen from the
// Earth and as seen from the Sun; a conjunction in front of Jupiter can bring
// a transit (from the Earth) or a shadow transit (from the Sun), one behind an
// occultation or an eclipse. At each conjunction the contact function tells
// whether the moon meets the disk or the shadow at all; if it does, the two
// contacts are found by root finding, starting from the chord that the
// conjunction's distance from the centre implies. Jupiter's place comes from a
// JupiterSightTable over the span, so VSOP87 runs only every few days.
#include "moons/moon_events.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "moons/delta_t.h"
#include "moons/disk_contact.h"
#include "moons/jupiter_sight.h"
#include "moons/satellite_theory.h"
#include "numeric/root_between.h"

namespace {

// About an eighth of each moon's synodic period, days: x changes sign only
// twice an orbit, so no conjunction can hide between two samples.
constexpr double kSampleStepDays[kMoonCount] = {0.2, 0.4, 0.8, 1.8};
// The longest phenomenon lasts under five hours (Callisto), so events inside
// the span come from conjunctions at most this far outside it.
constexpr double kSpanPaddingDays = 0.3;
// The conjunction only starts the search for the contacts: a minute is plenty.
constexpr double kConjunctionToleranceDays = 7e-4;
constexpr double kConjunctionToleranceRadii = 5e-3;
// The contacts: a contact function changes by at least some 3 radii a day
// near its root (the slowest: a shadow coming round the limb), 5e-6 radii in
// a seventh of a second.
constexpr double kContactToleranceDays = 2e-6;
constexpr double kContactToleranceRadii = 5e-6;
// A conjunction that passes this close outside the edge (Jupiter radii) is
// looked at again for a grazing contact just before or after it.
constexpr double kGrazingMargin = 0.05;

enum class View { kEarth, kSun };

const SatellitePosition& Seen(const MoonViews& views, View view) {
  return view == View::kEarth ? views.fromEarth : views.fromSun;
}

// The contact function of the phenomenon that a conjunction of this view can
// bring: the disk seen from the Earth; the shadow on the visible disk, or the
// shadow cone, seen from the Sun.
double Contact(const MoonViews& views, View view) {
  if (view == View::kEarth) return EarthDiskContact(views.fromEarth);
  return views.fromSun.z < 0 ? ShadowOnDiskContact(views) : SunShadowContact(views.fromSun);
}

bool Occulted(const MoonViews& views) {
  return views.fromEarth.z > 0 && EarthDiskContact(views.fromEarth) < 0;
}

bool Eclipsed(const MoonViews& views) {
  return views.fromSun.z > 0 && SunShadowContact(views.fromSun) < 0;
}

// One moon's two views as a function of Universal Time.
class MoonTrack {
 public:
  MoonTrack(const JupiterSightTable& table, int moon) : table_(table), moon_(moon) {}
  MoonViews At(double jdUT) const {
    const double jde = JulianEphemerisDay(jdUT);
    return MoonViewsAt(moon_, jde, table_.At(jde));
  }
  int moon() const { return moon_; }

 private:
  const JupiterSightTable& table_;
  int moon_;
};

struct Sample {
  double t;  // jdUT
  MoonViews views;
};

MoonEventKind KindOf(View view, bool inFront, bool begins) {
  using K = MoonEventKind;
  if (view == View::kEarth) {
    if (inFront) return begins ? K::kTransitBegins : K::kTransitEnds;
    return begins ? K::kOccultationBegins : K::kOccultationEnds;
  }
  if (inFront) return begins ? K::kShadowBegins : K::kShadowEnds;
  return begins ? K::kEclipseBegins : K::kEclipseEnds;
}

class EventSearch {
 public:
  EventSearch(const MoonTrack& track, double from, double to, std::vector<MoonEvent>& out)
      : track_(track), from_(from), to_(to), out_(out) {}

  // The conjunction between two samples whose x differ in sign.
  void AtConjunction(View view, const Sample& s0, const Sample& s1) {
    auto x = [&](double t) { return Seen(track_.At(t), view).x; };
    const double x0 = Seen(s0.views, view).x, x1 = Seen(s1.views, view).x;
    double tc = RootBetween(x, s0.t, x0, s1.t, x1, kConjunctionToleranceDays,
                            kConjunctionToleranceRadii);
    MoonViews at = track_.At(tc);
    double fc = Contact(at, view);
    if (fc >= 0) {
      if (fc > kGrazingMargin) return;
      // Near the edge the deepest point can lie a little off the
      // conjunction: take the vertex of the parabola through three points.
      const double h = 0.01;
      const double fm = Contact(track_.At(tc - h), view);
      const double fp = Contact(track_.At(tc + h), view);
      const double curvature = fm - 2 * fc + fp;
      if (curvature <= 0) return;
      const double tv = tc + std::clamp(h * (fm - fp) / (2 * curvature), -h, h);
      const MoonViews atVertex = track_.At(tv);
      const double fv = Contact(atVertex, view);
      if (fv >= 0) return;
      tc = tv;
      at = atVertex;
      fc = fv;
    }
    const bool inFront = Seen(at, view).z < 0;
    const double speed = std::abs(x1 - x0) / (s1.t - s0.t);  // radii per day
    const double halfChord = std::sqrt(-fc * (2 + fc));
    const double halfDuration = halfChord / speed;
    auto contact = [&](double t) { return Contact(track_.At(t), view); };
    const double begins = ContactNear(contact, tc, fc, tc - halfDuration, -1);
    const double ends = ContactNear(contact, tc, fc, tc + halfDuration, +1);
    Add(view, inFront, true, begins);
    Add(view, inFront, false, ends);
  }

 private:
  // The contact on one side (direction -1 before, +1 after) of the moment tc
  // inside, starting from the estimate guess.
  template <typename F>
  double ContactNear(F contact, double tc, double fc, double guess, int direction) {
    const double window = 0.004;  // days, about 6 minutes
    double outer = guess + direction * window;
    double inner = guess - direction * window;
    if (direction * (inner - tc) < 0) inner = tc;
    double fInner = inner == tc ? fc : contact(inner);
    if (fInner >= 0) {
      inner = tc;
      fInner = fc;
    }
    double fOuter = contact(outer);
    // Widen outwards until outside the edge (the estimate is rarely this far off).
    for (int i = 0; fOuter < 0 && i < 20; ++i) {
      inner = outer;
      fInner = fOuter;
      outer += direction * 2 * window;
      fOuter = contact(outer);
    }
    return RootBetween(contact, inner, fInner, outer, fOuter, kContactToleranceDays,
                       kContactToleranceRadii);
  }

  void Add(View view, bool inFront, bool begins, double t) {
    if (t < from_ || t >= to_) return;
    MoonEvent event;
    event.jdUT = t;
    event.moon = track_.moon();
    event.kind = KindOf(view, inFront, begins);
    if (!inFront) {
      const MoonViews views = track_.At(t);
      event.visible = view == View::kEarth ? !Eclipsed(views) : !Occulted(views);
    }
    out_.push_back(event);
  }

  const MoonTrack& track_;
  double from_, to_;
  std::vector<MoonEvent>& out_;
};

bool SignChanged(double a, double b) { return (a < 0) != (b < 0); }

void FindEventsOfMoon(const MoonTrack& track, double from, double to,
                      std::vector<MoonEvent>& out) {
  EventSearch search(track, from, to, out);
  const double step = kSampleStepDays[track.moon() - 1];
  const double start = from - kSpanPaddingDays;
  const double end = to + kSpanPaddingDays;
  const int count = static_cast<int>(std::ceil((end - start) / step));
  Sample previous{start, track.At(start)};
  for (int i = 1; i <= count; ++i) {
    const double t = start + step * i;
    const Sample next{t, track.At(t)};
    for (View view : {View::kEarth, View::kSun}) {
      if (SignChanged(Seen(previous.views, view).x, Seen(next.views, view).x)) {
        search.AtConjunction(view, previous, next);
      }
    }
    previous = next;
  }
}

}  // namespace

std::vector<MoonEvent> FindMoonEvents(double fromJdUT, double toJdUT) {
  std::vector<MoonEvent> events;
  if (!(toJdUT > fromJdUT)) return events;
  const JupiterSightTable table(JulianEphemerisDay(fromJdUT) - 1, JulianEphemerisDay(toJdUT) + 1);
  for (int moon = 1; moon <= kMoonCount; ++moon) {
    FindEventsOfMoon(MoonTrack(table, moon), fromJdUT, toJdUT, events);
  }
  std::sort(events.begin(), events.end(), [](const MoonEvent& a, const MoonEvent& b) {
    return std::tie(a.jdUT, a.moon, a.kind) < std::tie(b.jdUT, b.moon, b.kind);
  });
  return events;
}

std::array<MoonPhenomena, 4> MoonPhenomenaAt(double jdUT) {
  const SatelliteGeometry g = ComputeSatelliteGeometry(jdUT);
  std::array<MoonPhenomena, 4> result{};
  for (int k = 0; k < kMoonCount; ++k) {
    result[k] = PhenomenaOf(MoonViews{g.fromEarth[k], g.fromSun[k], g.shadowFromEarth[k]});
  }
  return result;
}

MoonPhenomena PhenomenaOf(const MoonViews& views) {
  MoonPhenomena result;
  const bool onDisk = EarthDiskContact(views.fromEarth) < 0;
  result.inTransit = onDisk && views.fromEarth.z < 0;
  result.occulted = onDisk && views.fromEarth.z > 0;
  result.shadowOnDisk = views.fromSun.z < 0 && ShadowOnDiskContact(views) < 0;
  result.eclipsed = Eclipsed(views);
  return result;
}
