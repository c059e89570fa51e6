// Builds assets/place_zones.json: the IANA time zone of every place of the
// three place lists, in the lists' own order, beside the lists themselves
// (which it only reads). Each zone name is held once; a list keeps runs of
// [zone index, count], since neighbouring places mostly share a zone.
// Run from this folder after the lists: npm ci && npm run zones
'use strict';

const fs = require('fs');
const path = require('path');
const tzLookup = require('tz-lookup');

const assetsDir = path.resolve(__dirname, '..', '..', 'assets');
const lists = ['cities.json', 'world_cities.json', 'places.json'];

const zoneIndex = new Map();
const zones = [];
function indexOf(zone) {
  if (!zoneIndex.has(zone)) {
    zoneIndex.set(zone, zones.length);
    zones.push(zone);
  }
  return zoneIndex.get(zone);
}

const out = { zones, lists: {} };
for (const file of lists) {
  const places = JSON.parse(fs.readFileSync(path.join(assetsDir, file), 'utf8'));
  const runs = [];
  for (const p of places) {
    const z = indexOf(tzLookup(p.latitude, p.longitude));
    if (runs.length > 0 && runs[runs.length - 2] === z) runs[runs.length - 1] += 1;
    else runs.push(z, 1);
  }
  out.lists[file] = { count: places.length, runs };
  console.log(`${file}: ${places.length} places, ${runs.length / 2} runs`);
}

// One line per list keeps a regenerated file's diff small.
const body = [
  `"zones":${JSON.stringify(zones)}`,
  `"lists":{\n${lists.map((f) => `${JSON.stringify(f)}:${JSON.stringify(out.lists[f])}`).join(',\n')}\n}`,
].join(',\n');
fs.writeFileSync(path.join(assetsDir, 'place_zones.json'), `{\n${body}\n}\n`);
console.log(`place_zones.json: ${zones.length} zones`);
