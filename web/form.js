// The form: which figures each usage mode reads, how a typed text becomes a
// number, and the design as a query string (a bookmark or a shared link).

// The usage modes, with the number the module takes for each.
export const modes = { full: 0, matching: 1, coil: 2 };

// Every typed figure: the field's id (also its name in the query string,
// as the command line's option), the name it has in the module's figures, the modes that read it, and whether the
// design needs it (an optional figure left empty takes its default).
export const fields = [
  { id: 'length', key: 'length', modes: ['full'], needed: true },
  { id: 'diameter', key: 'diameter', modes: ['full'], needed: true },
  { id: 'frequency', key: 'frequency', modes: ['full', 'matching'], needed: true },
  { id: 'impedance', key: 'impedance', modes: ['full', 'matching'], needed: true },
  { id: 'resistance', key: 'resistance', modes: ['matching'], needed: true },
  { id: 'reactance', key: 'reactance', modes: ['matching'], needed: true },
  { id: 'inductance', key: 'inductance', modes: ['coil'], needed: true },
  { id: 'wire', key: 'wire', modes: ['full', 'matching', 'coil'], needed: true },
  { id: 'coil', key: 'coil', modes: ['full', 'matching', 'coil'], needed: true },
  { id: 'ground-loss', key: 'ground_loss', modes: ['full', 'matching'], needed: false, fallback: 0 },
  { id: 'capacitor-q', key: 'capacitor_q', modes: ['full', 'matching'], needed: false, fallback: 1000 },
  { id: 'power', key: 'power', modes: ['full', 'matching'], needed: false, fallback: 100 },
];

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
    else if (number.empty && field.needed) missing.push(field.id);
    else figures[field.key] = number.empty ? field.fallback : number.value;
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
