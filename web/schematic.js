// The L-network as a schematic in SVG: the transceiver at the left, the
// element over ground at the right, one part in series on the top line and
// one across to ground, at the transceiver's side or at the element's.
//
// The four topologies differ only in data: which side the shunt part is on
// and which of the two parts is the inductor.

import { node } from './svg.js';

function line(parent, x1, y1, x2, y2) {
  node(parent, 'line', { x1, y1, x2, y2, class: 'wire' });
}

// An inductor of four turns from (x, y) over `length`, horizontal or
// vertical; an arc per turn.
function inductor(parent, x, y, length, vertical) {
  const turn = length / 4;
  let path = `M${x},${y}`;
  for (let i = 0; i < 4; i++) {
    path += vertical ? ` a${turn / 2},${turn / 2} 0 0 1 0,${turn}` : ` a${turn / 2},${turn / 2} 0 0 1 ${turn},0`;
  }
  node(parent, 'path', { d: path, class: 'part' });
}

// A capacitor: two plates across the line at the middle of `length`.
function capacitor(parent, x, y, length, vertical) {
  const half = length / 2;
  const gap = 5;
  const plate = 14;
  if (vertical) {
    line(parent, x, y, x, y + half - gap);
    line(parent, x, y + half + gap, x, y + length);
    node(parent, 'line', { x1: x - plate, y1: y + half - gap, x2: x + plate, y2: y + half - gap, class: 'part' });
    node(parent, 'line', { x1: x - plate, y1: y + half + gap, x2: x + plate, y2: y + half + gap, class: 'part' });
  } else {
    line(parent, x, y, x + half - gap, y);
    line(parent, x + half + gap, y, x + length, y);
    node(parent, 'line', { x1: x + half - gap, y1: y - plate, x2: x + half - gap, y2: y + plate, class: 'part' });
    node(parent, 'line', { x1: x + half + gap, y1: y - plate, x2: x + half + gap, y2: y + plate, class: 'part' });
  }
}

function part(parent, kind, x, y, length, vertical) {
  if (kind === 'L') inductor(parent, x, y, length, vertical);
  else capacitor(parent, x, y, length, vertical);
}

// Draws the network into `svg`.
//   shunt:  'transceiver' or 'element', the side of the part across to ground
//   series: 'L' or 'C', the part on the top line (the shunt one is the other)
//   labels: { L: text, C: text }, the values written beside the parts
export function drawNetwork(svg, shunt, series, labels) {
  svg.replaceChildren();
  const top = 60;
  const bottom = 150;
  const left = 40;
  const right = 300;
  const shuntX = shunt === 'transceiver' ? 110 : 230;
  const seriesStart = shunt === 'transceiver' ? 140 : 110;
  const seriesLength = 90;
  const shuntKind = series === 'L' ? 'C' : 'L';

  // The transceiver: a source between the lines.
  node(svg, 'circle', { cx: left, cy: (top + bottom) / 2, r: 14, class: 'part' });
  node(svg, 'text', { x: left, y: (top + bottom) / 2 + 4, class: 'symbol' }, '~');
  line(svg, left, top, left, (top + bottom) / 2 - 14);
  line(svg, left, (top + bottom) / 2 + 14, left, bottom);
  node(svg, 'text', { x: left, y: bottom + 22, class: 'caption' }, 'transceiver');

  // Top line with the series part, bottom line as ground.
  line(svg, left, top, seriesStart, top);
  part(svg, series, seriesStart, top, seriesLength, false);
  line(svg, seriesStart + seriesLength, top, right, top);
  node(svg, 'text', { x: seriesStart + seriesLength / 2, y: top - 18, class: 'value' }, labels[series]);
  line(svg, left, bottom, right, bottom);

  // The shunt part from the top line to ground.
  const shuntLength = 60;
  line(svg, shuntX, top, shuntX, top + 15);
  part(svg, shuntKind, shuntX, top + 15, shuntLength, true);
  line(svg, shuntX, top + 15 + shuntLength, shuntX, bottom);
  node(svg, 'text', { x: shuntX + 22, y: (top + bottom) / 2 + 4, class: 'value start' }, labels[shuntKind]);

  // The element rises from the feed point; the ground line ends in the
  // ground symbol below it.
  line(svg, right, top, right, 4);
  node(svg, 'circle', { cx: right, cy: top, r: 3, class: 'filled' });
  for (let i = 0; i < 3; i++) {
    const half = 16 - 5 * i;
    line(svg, right - half, bottom + 4 * i, right + half, bottom + 4 * i);
  }
  node(svg, 'text', { x: right - 8, y: 20, class: 'caption end' }, 'element');
}
