// Reference events of the Galilean moons for 2026-12-01 .. 2027-02-01 UT,
// computed independently of the program: the moons' positions from Astronomy
// Engine's JupiterMoons() (a different theory from the program's), Jupiter,
// the Earth and Jupiter's pole from Astronomy Engine too, and our own
// geometry on top: light time, each moon's own light time, perspective,
// Jupiter's oblate outline (IAU radii 71492 km and 66854 km, seen at the
// viewer's jovicentric latitude), the shadow cone from the Sun's centre and
// the shadow's point on the globe. Events are found by stepping each state
// every 30 seconds and bisecting each change to a tenth of a second.
//
// Run:  npm ci && node generate.js > events_2026-12_2027-01.json
// The output is committed; the tests read it and never run this script.
'use strict';
const A = require('astronomy-engine');

const FROM = Date.UTC(2026, 11, 1);
const TO = Date.UTC(2027, 1, 1);
const STEP_MS = 30 * 1000;
const KM_PER_AU = A.KM_PER_AU;
const C_AU_PER_DAY = 173.1446326846693;
const EQUATORIAL_KM = 71492;
const POLAR_KM = 66854;
const MOONS = ['Io', 'Europa', 'Ganymede', 'Callisto'];
const MOON_KEYS = ['io', 'europa', 'ganymede', 'callisto'];

const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;
const sub = (a, b) => ({ x: a.x - b.x, y: a.y - b.y, z: a.z - b.z });
const add = (a, b) => ({ x: a.x + b.x, y: a.y + b.y, z: a.z + b.z });
const scale = (a, k) => ({ x: a.x * k, y: a.y * k, z: a.z * k });
const norm = (a) => Math.sqrt(dot(a, a));
const unit = (a) => scale(a, 1 / norm(a));
const cross = (a, b) => ({ x: a.y * b.z - a.z * b.y, y: a.z * b.x - a.x * b.z, z: a.x * b.y - a.y * b.x });

// Sky axes for a viewer looking along `away` (unit), with Jupiter's pole.
function skyAxes(away, pole) {
  const north = unit(sub(pole, scale(away, dot(pole, away))));
  const west = cross(away, north);
  return { west, north, away };
}

// Apparent semi-axes (in equatorial radii) of the oblate outline seen from a
// direction at jovicentric latitude D.
function outline(away, pole) {
  const sinD = dot(away, pole);
  const e2 = 1 - (POLAR_KM / EQUATORIAL_KM) ** 2;
  return { a: 1, b: Math.sqrt(1 - e2 * (1 - sinD * sinD)) };
}

function inside(x, y, o) {
  return (x / o.a) ** 2 + (y / o.b) ** 2 < 1;
}

// Where the ray from the Sun's centre through the moon meets Jupiter's
// spheroid (the sunward point), in km from Jupiter's centre, or null.
function shadowPoint(moonKm, sunAway, pole) {
  // Work in coordinates where the spheroid is the unit sphere: the component
  // along the pole scaled by a / b, everything divided by a.
  const k = EQUATORIAL_KM / POLAR_KM;
  const toSphere = (v) => {
    const along = dot(v, pole);
    return scale(add(v, scale(pole, along * (k - 1))), 1 / EQUATORIAL_KM);
  };
  const fromSphere = (v) => {
    const along = dot(v, pole);
    return scale(add(v, scale(pole, along * (1 / k - 1))), EQUATORIAL_KM);
  };
  const p = toSphere(moonKm);
  const d = unit(toSphere(sunAway));
  // p + s d on the unit sphere, the first hit coming from the Sun.
  const b = dot(p, d);
  const disc = b * b - (dot(p, p) - 1);
  if (disc < 0) return null;
  const s = -b - Math.sqrt(disc);
  if (s < 0) return null; // the moon is beyond Jupiter: no shadow on the globe
  return fromSphere(add(p, scale(d, s)));
}

function visibleFrom(pointKm, away, pole) {
  // Outward normal of the spheroid at the point, against the line of sight.
  const along = dot(pointKm, pole);
  const k2 = (EQUATORIAL_KM / POLAR_KM) ** 2;
  const normal = add(pointKm, scale(pole, along * (k2 - 1)));
  return dot(normal, away) < 0;
}

// The four states of one moon at UT time t (Date ms).
function states(ms, moonIndex) {
  const t = A.MakeTime(new Date(ms));
  const earth = A.HelioVector(A.Body.Earth, t);
  let tau = 0;
  let jup;
  for (let i = 0; i < 4; i++) {
    jup = A.HelioVector(A.Body.Jupiter, t.AddDays(-tau));
    tau = norm(sub(jup, earth)) / C_AU_PER_DAY;
  }
  const tJ = t.AddDays(-tau);
  const geo = sub(jup, earth);
  const delta = norm(geo);
  const awayE = unit(geo);
  const awayS = unit(jup);
  const r = norm(jup);
  const pole = A.RotationAxis(A.Body.Jupiter, tJ).north;
  const skyE = skyAxes(awayE, pole);
  const skyS = skyAxes(awayS, pole);
  const key = MOON_KEYS[moonIndex];
  const base = A.JupiterMoons(tJ)[key];
  const moonAt = (extraDays) => ({
    x: base.x + base.vx * extraDays, y: base.y + base.vy * extraDays, z: base.z + base.vz * extraDays,
  });
  // Seen from the Earth: the moon as it was when the light we see left it.
  const zE = dot(moonAt(0), awayE);
  const mE = moonAt(-zE / C_AU_PER_DAY);
  const zEau = dot(mE, awayE);
  const pE = (delta / (delta + zEau)) * KM_PER_AU / EQUATORIAL_KM;
  const xE = dot(mE, skyE.west) * pE, yE = dot(mE, skyE.north) * pE;
  const onDisk = inside(xE, yE, outline(awayE, pole));
  // The shadow cone from the Sun's centre, for the same moon: the moon's own
  // light time for the eclipse; the shadow on the globe was cast earlier by
  // the moon's distance in front.
  const zSau = dot(mE, awayS);
  const pS = (r / (r + zSau)) * KM_PER_AU / EQUATORIAL_KM;
  const inCone = inside(dot(mE, skyS.west) * pS, dot(mE, skyS.north) * pS, outline(awayS, pole));
  let shadowSeen = false;
  if (zSau < 0) {
    const zS0 = dot(moonAt(0), awayS);
    const mS = moonAt(zS0 / C_AU_PER_DAY); // zS0 < 0: earlier by |zS0| / c
    const hit = shadowPoint(scale(mS, KM_PER_AU), awayS, pole);
    shadowSeen = hit !== null && visibleFrom(hit, awayE, pole);
  }
  return {
    transit: onDisk && zEau < 0,
    occultation: onDisk && zEau > 0,
    shadow: shadowSeen,
    eclipse: inCone && zSau > 0,
  };
}

const KINDS = ['transit', 'shadow', 'occultation', 'eclipse'];

function refine(lo, hi, moonIndex, kind) {
  const before = states(lo, moonIndex)[kind];
  while (hi - lo > 100) {
    const mid = (lo + hi) / 2;
    if (states(mid, moonIndex)[kind] === before) lo = mid; else hi = mid;
  }
  return (lo + hi) / 2;
}

const events = [];
for (let m = 0; m < 4; m++) {
  let prevMs = FROM - STEP_MS;
  let prev = states(prevMs, m);
  for (let ms = FROM; ms <= TO + STEP_MS; ms += STEP_MS) {
    const now = states(ms, m);
    for (const kind of KINDS) {
      if (now[kind] === prev[kind]) continue;
      const at = refine(prevMs, ms, m, kind);
      if (at < FROM || at >= TO) continue;
      const s = states(at, m);
      let visible = true;
      if (kind === 'occultation') visible = !s.eclipse;
      if (kind === 'eclipse') visible = !s.occultation;
      events.push({
        utc: new Date(Math.round(at)).toISOString(),
        moon: MOONS[m],
        event: `${kind}-${now[kind] ? 'begins' : 'ends'}`,
        visible,
      });
    }
    prev = now;
    prevMs = ms;
  }
}
events.sort((a, b) => (a.utc < b.utc ? -1 : a.utc > b.utc ? 1 : 0));
process.stdout.write(JSON.stringify({
  generator: 'tests/reference/moon_events/generate.js',
  astronomyEngine: JSON.parse(require('fs').readFileSync(require.resolve('astronomy-engine').replace(/[^/]*$/, 'package.json'))).version,
  from: new Date(FROM).toISOString(),
  to: new Date(TO).toISOString(),
  events,
}, null, 1) + '\n');
