// The form: which figures each usage mode reads, how a typed text becomes a
// number, and the design as a query string (a bookmark or a shared link).

// The usage modes, with the number the module takes for each.
export const modes = { full: 0, matching: 1, coil: 2 };

// Every typed figure: the field's id (also its name in the query string,
// as the command line's option), the name it has in the module's figures,
// its label and unit, the modes that read it, whether the design needs it
// (an optional figure left empty takes its default), the fieldset it is in,
// and whether it belongs to one partial mode only (out of sight otherwise).
const full = ['full'];
const network = ['full', 'matching'];
const everyMode = ['full', 'matching', 'coil'];

export const fields = [
  { id: 'length', key: 'length', label: 'Theoretical element length', unit: 'm', modes: full, needed: true },
  { id: 'diameter', key: 'diameter', label: 'Element diameter', unit: 'mm', modes: full, needed: true },
  // Only coil data: optional, for the coil's losses and Q at the frequency.
  { id: 'frequency', key: 'frequency', label: 'Resonance frequency', unit: 'MHz', modes: everyMode, needed: true,
    optionalIn: 'coil' },
  { id: 'impedance', key: 'impedance', label: 'Transceiver output impedance', unit: 'ohm', modes: network,
    needed: true, text: '50.0' },
  { id: 'resistance', key: 'resistance', label: 'Element resistance', unit: 'ohm', modes: ['matching'], needed: true,
    partial: true },
  { id: 'reactance', key: 'reactance', label: 'Element reactance', unit: 'ohm', modes: ['matching'], needed: true,
    partial: true },
  { id: 'inductance', key: 'inductance', label: 'L inductance', unit: 'uH', modes: ['coil'], needed: true,
    partial: true },
  { id: 'wire', key: 'wire', label: 'Wire diameter for coil', unit: 'mm', modes: everyMode, needed: true },
  { id: 'coil', key: 'coil', label: 'Coil diameter', unit: 'mm', modes: everyMode, needed: true },
  { id: 'ground-loss', key: 'ground_loss', label: 'Ground loss', unit: 'ohm', modes: network, fallback: 0,
    losses: true },
  { id: 'capacitor-q', key: 'capacitor_q', label: 'Capacitor Q', unit: '', modes: network, fallback: 1000,
    losses: true },
  { id: 'power', key: 'power', label: 'Transmitter power', unit: 'W', modes: network, fallback: 100, losses: true },
];

// One row of the form: label, field, unit and the place of its message.
function row(field) {
  const div = document.createElement('div');
  div.className = field.partial ? 'row partial' : 'row';
  div.dataset.modes = field.modes.join(' ');
  const label = document.createElement('label');
  label.htmlFor = field.id;
  label.textContent = field.label;
  const input = document.createElement('input');
  input.id = field.id;
  input.name = field.id;
  input.inputMode = 'decimal';
  input.autocomplete = 'off';
  input.value = field.text ?? (field.fallback === undefined ? '' : String(field.fallback));
  input.setAttribute('aria-describedby', `${field.id}-message`);
  const unit = document.createElement('span');
  unit.className = 'unit';
  unit.textContent = field.unit;
  const message = document.createElement('span');
  message.className = 'message';
  message.id = `${field.id}-message`;
  div.append(label, input, unit, message);
  return div;
}

// Puts the rows of the figures into the form, in the table's order: into
// the fieldset of the figures, and the losses' after the gap and conductor.
export function buildForm(form) {
  const figures = form.querySelector('#figures-fieldset');
  const losses = form.querySelector('#losses-fieldset');
  for (const field of fields) (field.losses ? losses : figures).appendChild(row(field));
}

export const gapChoices = ['0', '1', '2', '3'];
export const conductors = ['copper', 'aluminium', 'silver'];

// A decimal number as people type it: an optional sign, digits with a point
// or a comma, an optional exponent. Blanks around it do not count.
const decimal = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$/;

// A control of the form by its name (form.elements.length would be the
// number of controls, not the length field).
export function control(form, name) {
  return form.elements.namedItem(name);
}

// The number a text stands for: { value } or { empty: true } or { error }.
// The comma becomes a point; the conversion is the browser's own, correctly
// rounded, as the C library's strtod is.
export function parseNumber(text) {
  const trimmed = text.trim();
  if (trimmed === '') return { empty: true };
  if (!decimal.test(trimmed)) return { error: `“${trimmed}” is not a number` };
  const value = Number(trimmed.replace(',', '.'));
  if (!Number.isFinite(value)) return { error: `${trimmed} is too large` };
  return { value };
}

// A whole number of wire diameters for the custom gap.
export function parseGap(text) {
  const number = parseNumber(text);
  if (number.empty) return { error: 'enter a whole number of wire diameters' };
  if (number.error) return number;
  if (!Number.isInteger(number.value) || number.value < 0 || number.value > 1000)
    return { error: 'a whole number of wire diameters from 0 to 1000' };
  return number;
}

// Reads the form: { mode, figures, errors, missing }. `figures` holds what
// the module takes; `errors` maps field ids to their messages; `missing`
// lists the needed fields of the mode that are empty.
export function readForm(form) {
  const mode = control(form, 'mode').value;
  const figures = { mode: modes[mode] };
  const errors = new Map();
  const missing = [];
  for (const field of fields) {
    if (!field.modes.includes(mode)) continue;
    const number = parseNumber(control(form, field.id).value);
    if (number.error) errors.set(field.id, number.error);
    else if (number.empty && field.needed && field.optionalIn !== mode) missing.push(field.id);
    else if (!number.empty) figures[field.key] = number.value;
    else if (field.fallback !== undefined) figures[field.key] = field.fallback;
  }
  const gap = control(form, 'gap').value;
  if (gap === 'custom') {
    const number = parseGap(control(form, 'custom-gap').value);
    if (number.error) errors.set('custom-gap', number.error);
    else figures.gap = number.value;
  } else {
    figures.gap = Number(gap);
  }
  figures.conductor = control(form, 'conductor').value;
  return { mode, figures, errors, missing };
}

// The form's state as a query string: the mode, the typed texts as typed,
// the gap and the conductor.
export function toQuery(form) {
  const query = new URLSearchParams();
  const mode = control(form, 'mode').value;
  query.set('mode', mode);
  for (const field of fields) {
    const text = control(form, field.id).value.trim();
    if (field.modes.includes(mode) && text !== '') query.set(field.id, text);
  }
  const gap = control(form, 'gap').value;
  query.set('gap', gap === 'custom' ? control(form, 'custom-gap').value.trim() : gap);
  query.set('conductor', control(form, 'conductor').value);
  return query;
}

// Fills the form from a query string; names it does not know are ignored.
export function fromQuery(form, query) {
  if (query.has('mode') && query.get('mode') in modes) control(form, 'mode').value = query.get('mode');
  for (const field of fields) {
    if (query.has(field.id)) control(form, field.id).value = query.get(field.id);
  }
  if (query.has('gap')) {
    const gap = query.get('gap');
    if (gapChoices.includes(gap)) {
      control(form, 'gap').value = gap;
    } else {
      control(form, 'gap').value = 'custom';
      control(form, 'custom-gap').value = gap;
    }
  }
  if (conductors.includes(query.get('conductor'))) control(form, 'conductor').value = query.get('conductor');
}
