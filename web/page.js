// The page: reads the form as the user types, runs the module and shows the
// design. Every text is set with textContent.
import createLoma from './loma.js';
import { control, fields, readForm, toQuery, fromQuery } from './form.js';
import { drawNetwork } from './schematic.js';
import { drawSwr } from './plot.js';

const form = document.getElementById('design');
const status = document.getElementById('status');
const figures = document.getElementById('figures');

// A number with `digits` significant digits, without a trailing point.
function round(value, digits = 4) {
  if (!Number.isFinite(value)) return String(value);
  if (value === 0) return '0';
  const magnitude = Math.abs(value);
  if (magnitude >= 1e-3 && magnitude < 1e7) return String(Number(value.toPrecision(digits)));
  return value.toExponential(digits - 1);
}

// Shows a figure in an <output>: the rounded text, and the full value in
// data-value for whoever needs every digit.
function show(id, value, scale = 1, digits = 4) {
  const output = document.getElementById(id);
  output.textContent = round(value * scale, digits);
  output.dataset.value = String(value);
}

function setMessage(id, text) {
  const input = document.getElementById(id);
  const message = document.getElementById(`${id}-message`);
  message.textContent = text;
  if (text) input.setAttribute('aria-invalid', 'true');
  else input.removeAttribute('aria-invalid');
}

// Enables the fields of the mode; the others are greyed and leave the Tab order.
function applyMode(mode) {
  for (const row of form.querySelectorAll('.row')) {
    const used = row.dataset.modes.split(' ').includes(mode);
    for (const control of row.querySelectorAll('input, select')) control.disabled = !used;
    // The figures of one partial mode only are out of sight in the others.
    if (row.classList.contains('partial')) row.hidden = !used;
  }
  document.getElementById('custom-gap-row').hidden = control(form, 'gap').value !== 'custom';
}

function showClassic(mode, classic) {
  const network = mode !== 'coil';
  document.getElementById('element-part').hidden = mode !== 'full';
  for (const item of document.querySelectorAll('[data-network]')) item.hidden = !network;
  if (mode === 'full') {
    show('element-r', classic.r, 1, 5);
    show('element-X', classic.X, 1, 5);
  }
  if (network) {
    show('classic-C', classic.C, 1e12, 5);
    show('classic-L', classic.L, 1e6, 5);
  }
  show('classic-turns', classic.turns, 1, 5);
  document.getElementById('classic-warning').textContent = classic.mismatch || '';
  const drawn = document.getElementById('network-part');
  drawn.hidden = !network;
  if (network) {
    const pF = `${round(classic.C * 1e12)} pF`;
    const uH = `${round(classic.L * 1e6)} uH`;
    if (classic.form === 0) drawNetwork(document.getElementById('schematic'), 'element', 'C', { L: uH, C: pF });
    else drawNetwork(document.getElementById('schematic'), 'transceiver', 'L', { L: uH, C: pF });
    document.getElementById('schematic-caption').textContent =
      classic.form === 0
        ? 'Series capacitor from the transceiver, inductor across the element'
        : 'Capacitor across the transceiver, series inductor to the element';
  }
}

let loma = null;

// Each update is timed (User Timing: 'update'), and the first design shown
// is marked ('first-result'), for the benchmark.
function update() {
  performance.mark('update-start');
  design();
  performance.measure('update', 'update-start');
}

let shownOnce = false;

function design() {
  const { mode, figures: typed, errors, missing } = readForm(form);
  applyMode(mode);
  for (const field of fields) setMessage(field.id, errors.get(field.id) || '');
  setMessage('custom-gap', errors.get('custom-gap') || '');
  const link = `?${toQuery(form)}`;
  document.getElementById('share').href = link;

  if (errors.size > 0) {
    status.textContent = 'Correct the marked figures to see the design.';
    figures.hidden = true;
    return;
  }
  if (missing.length > 0) {
    const names = missing.map((id) => form.querySelector(`label[for="${id}"]`).textContent.toLowerCase());
    status.textContent = `Enter the ${names.join(', ')} to see the design.`;
    figures.hidden = true;
    return;
  }
  history.replaceState(null, '', link);
  if (loma === null) {
    status.textContent = 'Loading the calculation…';
    return;
  }
  const answer = JSON.parse(loma.ccall('loma_design', 'string', ['string'], [JSON.stringify(typed)]));
  const classic = answer.classic;
  if (!classic || !classic.ok) {
    status.textContent = classic ? classic.message : answer.error;
    figures.hidden = true;
    return;
  }
  status.textContent = '';
  showClassic(mode, classic);
  figures.hidden = false;
  if (!shownOnce) {
    shownOnce = true;
    performance.mark('first-result');
  }
}

form.addEventListener('input', update);
form.addEventListener('change', update);
form.addEventListener('submit', (event) => {
  event.preventDefault();
  update();
});

fromQuery(form, new URLSearchParams(location.search));
update();

createLoma().then((module) => {
  const missingTable = module.ccall('loma_start', 'string', [], []);
  if (missingTable) {
    status.textContent = `Can not find ${missingTable} file`;
    return;
  }
  loma = module;
  update();
  document.body.dataset.ready = 'yes';
});
