// Writes grs_transits.json: the local clock times at which the Great Red Spot
// crosses Jupiter's central meridian, for New York and Kolkata on the days the
// program's own check uses, and the instants of a sample of transits over ten
// years (the first after 0h UT of every fifth day from 2027 to 2036, the spot
// drifting continuously), computed independently of the program:
//   - Jupiter's light-time-corrected geocentric direction and its pole (IAU)
//     from Astronomy Engine (npm astronomy-engine);
//   - System II by its definition, W = 43.3 + 870.27 d degrees (d: days from
//     J2000.0), evaluated at the moment the light left Jupiter;
//   - the central meridian as the System II west longitude of the sub-Earth
//     point: W minus the angle, in Jupiter's equator, from the node of that
//     equator on the celestial equator to the direction of the Earth;
//   - the spot at the longitude the shipped measurement gives for the local
//     date: 91 + 1.75 * (days since 2026-06-01) / (365.25 / 12) degrees (for
//     the sample: days and fractions of a day since 2026-06-01 0h UT);
//   - local time by the time zone database (Intl), minutes truncated.
//
//   npm ci && node generate.mjs     (from this folder; the JSON is committed)
import { writeFileSync } from 'node:fs';
import { Body, GeoVector, MakeTime, RotationAxis } from 'astronomy-engine';

const zones = ['America/New_York', 'Asia/Kolkata'];
const ranges = [['2026-12-12', 3], ['2026-07-01', 3], ['2027-03-20', 2]];
const measuredOn = Date.UTC(2026, 5, 1);
const degrees = Math.PI / 180;
const lightDaysPerAu = 0.0057755183;

const cross = (a, b) => ({ x: a.y * b.z - a.z * b.y, y: a.z * b.x - a.x * b.z, z: a.x * b.y - a.y * b.x });
const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;
const unit = (a) => { const n = Math.sqrt(dot(a, a)); return { x: a.x / n, y: a.y / n, z: a.z / n }; };
const mod360 = (x) => ((x % 360) + 360) % 360;

// System II longitude of the central meridian at the UT instant (ms since 1970).
function centralMeridian(ms) {
  const time = MakeTime(new Date(ms));
  const geo = GeoVector(Body.Jupiter, time, true);  // light time and aberration corrected
  const distance = Math.sqrt(dot(geo, geo));
  const emitted = time.AddDays(-distance * lightDaysPerAu);
  const axis = RotationAxis(Body.Jupiter, emitted);
  const pole = unit(axis.north);
  const node = unit(cross({ x: 0, y: 0, z: 1 }, pole));
  const ahead = cross(pole, node);
  const toEarth = unit({ x: -geo.x, y: -geo.y, z: -geo.z });
  const eastOfNode = Math.atan2(dot(toEarth, ahead), dot(toEarth, node)) / degrees;
  const w = 43.3 + 870.27 * emitted.tt;
  return mod360(w - eastOfNode);
}

function localParts(ms, zone) {
  const parts = new Intl.DateTimeFormat('en-CA', {
    timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit',
    hour: '2-digit', minute: '2-digit', hourCycle: 'h23',
  }).formatToParts(new Date(ms));
  const get = (type) => parts.find((p) => p.type === type).value;
  return { date: `${get('year')}-${get('month')}-${get('day')}`, time: `${get('hour')}:${get('minute')}` };
}

// The first instant (ms) of a local date in a zone, to the second.
function dayStart(date, zone) {
  let ms = Date.parse(date + 'T00:00:00Z') - 14 * 3600 * 1000;
  while (localParts(ms, zone).date < date) ms += 60 * 1000;
  return ms;
}

function spotLongitude(date) {
  const days = (Date.parse(date + 'T00:00:00Z') - measuredOn) / 86400000;
  return mod360(91 + 1.75 * days / (365.25 / 12));
}

const result = {
  source: 'Astronomy Engine 2.1.19 positions and pole; System II by definition; tests/reference/grs_transits/generate.mjs',
  days: [],
};
for (const zone of zones) {
  for (const [first, count] of ranges) {
    for (let i = 0; i < count; ++i) {
      const date = new Date(Date.parse(first + 'T00:00:00Z') + i * 86400000).toISOString().slice(0, 10);
      const L = spotLongitude(date);
      const start = dayStart(date, zone);
      const offset = (ms) => mod360(centralMeridian(ms) - L + 180) - 180;  // in -180..180
      const times = [];
      const step = 10 * 60 * 1000;
      for (let ms = start; localParts(ms, zone).date === date; ms += step) {
        const a = offset(ms);
        const b = offset(ms + step);
        if (a < 0 && b >= 0) {  // the meridian passes the spot
          let lo = ms, hi = ms + step;
          while (hi - lo > 1000) {
            const mid = (lo + hi) / 2;
            if (offset(mid) < 0) lo = mid; else hi = mid;
          }
          const local = localParts(hi, zone);
          if (local.date === date) times.push(local.time);
        }
      }
      result.days.push({ zone, date, grsLongitude: Number(L.toFixed(3)), times });
    }
  }
}
// The sample: the first transit after 0h UT of every fifth day, to the millisecond.
const driftingLongitude = (ms) => mod360(91 + 1.75 * (ms - measuredOn) / 86400000 / (365.25 / 12));
const past = (ms) => mod360(centralMeridian(ms) - driftingLongitude(ms) + 180) - 180;  // in -180..180
result.instants = [];
for (let day = Date.UTC(2027, 0, 1); day < Date.UTC(2037, 0, 1); day += 5 * 86400000) {
  const step = 10 * 60 * 1000;
  let ms = day;
  while (!(past(ms) < 0 && past(ms + step) >= 0)) ms += step;
  let lo = ms, hi = ms + step;
  while (hi - lo > 1) {
    const mid = Math.floor((lo + hi) / 2);
    if (past(mid) < 0) lo = mid; else hi = mid;
  }
  result.instants.push(new Date(hi).toISOString());
}

writeFileSync(new URL('grs_transits.json', import.meta.url), JSON.stringify(result, null, 1) + '\n');
console.log(`wrote ${result.days.length} days and ${result.instants.length} instants`);
