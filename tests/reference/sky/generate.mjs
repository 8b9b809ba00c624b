// Writes sky_reference.csv: the altitudes of Jupiter and the Sun, hour by hour
// over 30 days from 2026-12-12 00:00 UT, for New York and Sydney, computed with
// Astronomy Engine (npm astronomy-engine), a library independent of libnova.
//
//   npm ci && node generate.mjs     (from this folder; the CSV is committed)
//
// Jupiter's altitude is the apparent one (Astronomy Engine's "normal"
// refraction); the Sun's is the geometric altitude of its centre, without
// refraction, as twilight is reckoned. Equatorial coordinates are of date,
// corrected for aberration, topocentric for a site at sea level.
import { writeFileSync } from 'node:fs';
import { Body, Equator, Horizon, MakeTime, Observer } from 'astronomy-engine';

const sites = [
  { name: 'NewYork', latitude: 40.71, longitude: -74.01 },
  { name: 'Sydney', latitude: -33.87, longitude: 151.21 },
];
const start = Date.UTC(2026, 11, 12, 0, 0, 0);  // 2026-12-12 00:00 UT
const hours = 30 * 24;
const minJupiterAltitude = 15;  // degrees
const maxSunAltitude = -6;      // degrees

function altitude(body, time, observer, refraction) {
  const equ = Equator(body, time, observer, true, true);
  return Horizon(time, observer, equ.ra, equ.dec, refraction).altitude;
}

const lines = [
  '# Jupiter (apparent) and Sun (geometric) altitudes in degrees from Astronomy Engine '
      + '2.1.19; written by tests/reference/sky/generate.mjs',
  'site,latitude,longitude,utc,jd_ut,jupiter_altitude,sun_altitude,observable',
];
for (const site of sites) {
  const observer = new Observer(site.latitude, site.longitude, 0);
  for (let h = 0; h < hours; ++h) {
    const date = new Date(start + h * 3600 * 1000);
    const time = MakeTime(date);
    const jupiter = altitude(Body.Jupiter, time, observer, 'normal');
    const sun = altitude(Body.Sun, time, observer, null);
    const observable = jupiter >= minJupiterAltitude && sun <= maxSunAltitude ? 1 : 0;
    lines.push([
      site.name, site.latitude, site.longitude, date.toISOString().slice(0, 16) + 'Z',
      (time.ut + 2451545.0).toFixed(6), jupiter.toFixed(3), sun.toFixed(3), observable,
    ].join(','));
  }
}
writeFileSync(new URL('sky_reference.csv', import.meta.url), lines.join('\n') + '\n');
console.log(`wrote ${lines.length - 2} rows`);
