// Writes tonight_reference.json: for New York and Sydney on three nights, the
// night's times and observing windows, and at three instants of each night
// the Galilean moons' places on the sky and Jupiter's central meridian and
// pole, computed independently of the program with Astronomy Engine (npm
// astronomy-engine), a library apart from libnova and from the theory E5:
//   - a night runs from local noon (the zone by Intl) to the next local noon;
//     each time is the first such moment in it, or null;
//   - sunset and sunrise: the Sun's centre at -0.833 degrees (its upper limb
//     on the horizon with 34' of refraction); dusk and dawn: its centre at -6;
//     Jupiter's rise and set: its centre at -34'; all geometric altitudes of
//     the centre (SearchAltitude); culmination: hour angle 0 (SearchHourAngle),
//     kept only with Jupiter above -34';
//   - observing windows: Jupiter's apparent altitude (Astronomy Engine's
//     "normal" refraction) at least 15 degrees and the Sun's geometric
//     altitude at most -6, found by minute steps and bisection to a second;
//   - the moons: JupiterMoons() at the moment the light left Jupiter, each
//     moved by its own light time, seen from the Earth with perspective, on
//     the sky toward the east and the celestial north of the true equator of
//     date, in Jupiter equatorial radii of 71492 km;
//   - the central meridian: System II by its definition, W = 43.3 + 870.27 d
//     at the moment the light left Jupiter, less the sub-Earth point's angle
//     from the node of Jupiter's equator (as tests/reference/grs_transits);
//     the pole's position angle and the Earth's planetocentric latitude from
//     Astronomy Engine's IAU pole (RotationAxis).
//
//   npm ci && node generate.mjs     (from this folder; the JSON is committed)
import { readFileSync, writeFileSync } from 'node:fs';
import {
  Body, Equator, GeoVector, HelioVector, Horizon, JupiterMoons, MakeTime, Observer,
  RotateVector, Rotation_EQJ_EQD, RotationAxis, SearchAltitude, SearchHourAngle, KM_PER_AU,
} from 'astronomy-engine';

const sites = [
  { name: 'NewYork', zone: 'America/New_York', latitude: 40.71, longitude: -74.01 },
  { name: 'Sydney', zone: 'Australia/Sydney', latitude: -33.87, longitude: 151.21 },
];
const dates = ['2026-12-13', '2027-03-20', '2027-07-01'];
const minJupiterAltitude = 15;  // degrees, apparent
const maxSunAltitude = -6;      // degrees, geometric
const sunsetAltitude = -0.833;
const jupiterHorizonAltitude = -34 / 60;
const equatorialKm = 71492;
const cAuPerDay = 173.1446326846693;
const moonKeys = ['io', 'europa', 'ganymede', 'callisto'];
const moonNames = ['Io', 'Europa', 'Ganymede', 'Callisto'];
const degrees = Math.PI / 180;
const msPerDay = 86400000;

const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;
const sub = (a, b) => ({ x: a.x - b.x, y: a.y - b.y, z: a.z - b.z });
const add = (a, b) => ({ x: a.x + b.x, y: a.y + b.y, z: a.z + b.z });
const scale = (a, k) => ({ x: a.x * k, y: a.y * k, z: a.z * k });
const norm = (a) => Math.sqrt(dot(a, a));
const unit = (a) => scale(a, 1 / norm(a));
const cross = (a, b) => ({ x: a.y * b.z - a.z * b.y, y: a.z * b.x - a.x * b.z, z: a.x * b.y - a.y * b.x });
const mod360 = (x) => ((x % 360) + 360) % 360;
const iso = (ms) => (ms === null ? null : new Date(Math.round(ms / 1000) * 1000).toISOString().replace('.000Z', 'Z'));
const round = (x, digits) => Number(x.toFixed(digits));

function localParts(ms, zone) {
  const parts = new Intl.DateTimeFormat('en-CA', {
    timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit',
    hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23',
  }).formatToParts(new Date(ms));
  const get = (type) => parts.find((p) => p.type === type).value;
  return { date: `${get('year')}-${get('month')}-${get('day')}`, time: `${get('hour')}:${get('minute')}:${get('second')}` };
}

// The instant (ms) a local date and time happens in a zone, to the second.
function localInstant(date, time, zone) {
  let ms = Date.parse(`${date}T${time}Z`) - 15 * 3600 * 1000;
  for (let step = 3600 * 1000; step >= 1000; step /= 60) {
    while (true) {
      const p = localParts(ms + step, zone);
      if (`${p.date}T${p.time}` > `${date}T${time}`) break;
      ms += step;
    }
  }
  return ms;
}

const nextDate = (date) => new Date(Date.parse(date + 'T00:00:00Z') + msPerDay).toISOString().slice(0, 10);

function firstAltitude(body, observer, direction, fromMs, untilMs, altitude) {
  const t = SearchAltitude(body, observer, direction, new Date(fromMs), (untilMs - fromMs) / msPerDay, altitude);
  return t === null || t.date.getTime() > untilMs ? null : t.date.getTime();
}

function apparentJupiter(observer, ms) {
  const time = MakeTime(new Date(ms));
  const equ = Equator(Body.Jupiter, time, observer, true, true);
  return Horizon(time, observer, equ.ra, equ.dec, 'normal').altitude;
}

function geometricSun(observer, ms) {
  const time = MakeTime(new Date(ms));
  const equ = Equator(Body.Sun, time, observer, true, true);
  return Horizon(time, observer, equ.ra, equ.dec, null).altitude;
}

function observable(observer, ms) {
  return apparentJupiter(observer, ms) >= minJupiterAltitude && geometricSun(observer, ms) <= maxSunAltitude;
}

function observingWindows(observer, fromMs, untilMs) {
  const windows = [];
  let open = observable(observer, fromMs) ? fromMs : null;
  let before = open !== null;
  for (let ms = fromMs + 60000; ms <= untilMs + 59999; ms += 60000) {
    const at = Math.min(ms, untilMs);
    const now = observable(observer, at);
    if (now !== before) {
      let lo = at - 60000, hi = at;
      while (hi - lo > 500) {
        const mid = (lo + hi) / 2;
        if (observable(observer, mid) === before) lo = mid; else hi = mid;
      }
      if (now) open = hi; else { windows.push({ from: iso(open), until: iso(hi) }); open = null; }
      before = now;
    }
    if (at === untilMs) break;
  }
  if (open !== null) windows.push({ from: iso(open), until: iso(untilMs) });
  return windows;
}

function night(site, date) {
  const observer = new Observer(site.latitude, site.longitude, 0);
  const noon = localInstant(date, '12:00:00', site.zone);
  const nextNoon = localInstant(nextDate(date), '12:00:00', site.zone);
  const at = (body, direction, altitude) => iso(firstAltitude(body, observer, direction, noon, nextNoon, altitude));
  const culmination = SearchHourAngle(Body.Jupiter, observer, 0, new Date(noon), +1);
  const culminationMs = culmination.time.date.getTime();
  const up = culminationMs <= nextNoon && culmination.hor.altitude >= jupiterHorizonAltitude;
  return {
    site: site.name, zone: site.zone, latitude: site.latitude, longitude: site.longitude, date,
    noon: iso(noon), nextNoon: iso(nextNoon), midnight: iso(localInstant(nextDate(date), '00:00:00', site.zone)),
    sunset: at(Body.Sun, -1, sunsetAltitude), sunrise: at(Body.Sun, +1, sunsetAltitude),
    dusk: at(Body.Sun, -1, maxSunAltitude), dawn: at(Body.Sun, +1, maxSunAltitude),
    jupiterRise: at(Body.Jupiter, +1, jupiterHorizonAltitude),
    jupiterCulmination: up ? iso(culminationMs) : null,
    jupiterSet: at(Body.Jupiter, -1, jupiterHorizonAltitude),
    observingWindows: observingWindows(observer, noon, nextNoon),
  };
}

// Jupiter and its moons as seen from the Earth at ms: the view's numbers.
function view(ms) {
  const time = MakeTime(new Date(ms));
  const earth = HelioVector(Body.Earth, time);
  let tau = 0;
  let jupiter;
  for (let i = 0; i < 4; i++) {
    jupiter = HelioVector(Body.Jupiter, time.AddDays(-tau));
    tau = norm(sub(jupiter, earth)) / cAuPerDay;
  }
  const emitted = time.AddDays(-tau);
  const geo = sub(jupiter, earth);  // J2000 equator (EQJ), AU
  const delta = norm(geo);
  const toDate = Rotation_EQJ_EQD(time);
  const ofDate = (v) => { const r = RotateVector(toDate, { x: v.x, y: v.y, z: v.z, t: time }); return { x: r.x, y: r.y, z: r.z }; };
  const away = unit(ofDate(geo));
  const north = unit(sub({ x: 0, y: 0, z: 1 }, scale(away, away.z)));
  const east = cross(north, away);
  const pole = unit(ofDate(RotationAxis(Body.Jupiter, emitted).north));
  const poleAngle = Math.atan2(dot(pole, east), dot(pole, north)) / degrees;
  const earthLatitude = Math.asin(-dot(pole, away)) / degrees;

  const moons = JupiterMoons(emitted);
  const places = moonKeys.map((key, k) => {
    const m = moons[key];
    const state = (days) => ({ x: m.x + m.vx * days, y: m.y + m.vy * days, z: m.z + m.vz * days });
    const z0 = dot(ofDate(state(0)), away);
    const seen = ofDate(state(-z0 / cAuPerDay));  // as it was when its light left it
    const z = dot(seen, away);
    const p = (delta / (delta + z)) * KM_PER_AU / equatorialKm;
    return { moon: moonNames[k], east: round(dot(seen, east) * p, 4), north: round(dot(seen, north) * p, 4) };
  });

  // System II at the emission; the central meridian as grs_transits/generate.mjs finds it.
  const geoJ2000 = GeoVector(Body.Jupiter, time, true);
  const poleJ2000 = unit(RotationAxis(Body.Jupiter, emitted).north);
  const node = unit(cross({ x: 0, y: 0, z: 1 }, poleJ2000));
  const ahead = cross(poleJ2000, node);
  const toEarth = unit(scale(geoJ2000, -1));
  const eastOfNode = Math.atan2(dot(toEarth, ahead), dot(toEarth, node)) / degrees;
  const centralMeridian = mod360(43.3 + 870.27 * emitted.tt - eastOfNode);
  return {
    utc: iso(ms), centralMeridian: round(centralMeridian, 3), poleAngle: round(poleAngle, 3),
    earthLatitude: round(earthLatitude, 3), moons: places,
  };
}

const nights = [];
const views = [];
for (const site of sites) {
  for (const date of dates) {
    const n = night(site, date);
    nights.push(n);
    const midnight = Date.parse(n.midnight);
    for (const hours of [-3, 0, 3]) views.push({ site: site.name, date, ...view(midnight + hours * 3600 * 1000) });
  }
}
const version = JSON.parse(readFileSync(new URL('node_modules/astronomy-engine/package.json', import.meta.url))).version;
const result = { generator: 'tests/reference/tonight/generate.mjs', astronomyEngine: version, nights, views };
writeFileSync(new URL('tonight_reference.json', import.meta.url), JSON.stringify(result, null, 1) + '\n');
console.log(`wrote ${nights.length} nights and ${views.length} views`);
