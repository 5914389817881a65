// The state of the program at the step shown, and the steps applied to it
// forward and undone backward. Each step lists its changes, each named by
// its "do" (docs/walk-json.md); applying one keeps what it overwrote, so
// that undoing a step costs what applying it did: O(its changes). Nothing
// here looks at a step's action or chapter. What the steps touched is
// gathered for the panels to redraw.
/* exported makeSteps */

function makeSteps(data) {
  var n = data.vertices, steps = data.steps;
  // As before the first step: every vertex plain, no edge drawn, every
  // panel of the changes hidden.
  var state = {
    lists: [], wasVisited: [], fromVertex: [], onStack: [], marks: [], roles: [], panels: {},
    frames: [], cycleFound: [], copyStack: [], values: {}, out: { lines: 0, length: 0, printed: false }
  };
  for (var s = 0; s < n; ++s) {
    state.lists[s] = [];
    state.wasVisited[s] = false;
    state.fromVertex[s] = -1;
    state.onStack[s] = false;
    state.marks[s] = 'plain';
    state.roles[s] = [];
  }
  var undo = [];
  // What changed since the panels were last drawn: the vertices whose
  // arrays or marks changed, the lists that grew or shrank, the entries
  // ("x,e") whose role or presence changed. At first every vertex is drawn.
  var dirty = { vertices: {}, lists: {}, entries: {} };
  for (var d = 0; d < n; ++d) dirty.vertices[d] = true;

  function allVertices() {
    for (var i = 0; i < n; ++i) dirty.vertices[i] = true;
  }

  function apply(k) {
    var record = [];
    (steps[k].changes || []).forEach(function (c) {
      switch (c.do) {
      case 'set':
        record.push(['set', c.array, c.vertex, state[c.array][c.vertex]]);
        state[c.array][c.vertex] = c.value;
        dirty.vertices[c.vertex] = true;
        break;
      case 'append':
        state.lists[c.vertex].push(c.value);
        record.push(['append', c.vertex]);
        dirty.lists[c.vertex] = true;
        dirty.entries[c.vertex + ',' + c.entry] = true;
        break;
      case 'role':
        record.push(['role', c.vertex, c.entry, state.roles[c.vertex][c.entry]]);
        state.roles[c.vertex][c.entry] = c.role;
        dirty.entries[c.vertex + ',' + c.entry] = true;
        break;
      case 'mark':
        record.push(['mark', c.vertex, state.marks[c.vertex]]);
        state.marks[c.vertex] = c.mark;
        dirty.vertices[c.vertex] = true;
        break;
      case 'push':
        state[c.stack].push(c.value);
        record.push(['push', c.stack]);
        break;
      case 'pop': record.push(['pop', c.stack, state[c.stack].pop()]); break;
      case 'fill':
        record.push(['fill', c.stack, state[c.stack]]);
        state[c.stack] = c.values.slice();
        break;
      case 'call':
        state.frames.push({ vertex: c.vertex, text: c.text });
        record.push(['call']);
        break;
      case 'reach':
        var top = state.frames[state.frames.length - 1];
        record.push(['reach', top.text]);
        top.text = c.text;
        break;
      case 'return': record.push(['return', state.frames.pop()]); break;
      case 'value':
        record.push(['value', c.name, state.values[c.name]]);
        state.values[c.name] = c.value;
        break;
      case 'show':
      case 'hide':
        record.push(['panel', c.panel, !!state.panels[c.panel]]);
        state.panels[c.panel] = c.do === 'show';
        // The arrays' cells are drawn empty while their panel is hidden.
        if (c.panel === 'arrays') allVertices();
        break;
      }
    });
    record.push(['out', state.out]);
    state.out = steps[k].output;
    undo[k] = record;
  }

  function back(k) {
    var record = undo[k];
    for (var i = record.length - 1; i >= 0; --i) {
      var r = record[i];
      switch (r[0]) {
      case 'set': state[r[1]][r[2]] = r[3]; dirty.vertices[r[2]] = true; break;
      case 'append':
        state.lists[r[1]].pop();
        dirty.lists[r[1]] = true;
        dirty.entries[r[1] + ',' + state.lists[r[1]].length] = true;
        break;
      case 'role': state.roles[r[1]][r[2]] = r[3]; dirty.entries[r[1] + ',' + r[2]] = true; break;
      case 'mark': state.marks[r[1]] = r[2]; dirty.vertices[r[1]] = true; break;
      case 'push': state[r[1]].pop(); break;
      case 'pop': state[r[1]].push(r[2]); break;
      case 'fill': state[r[1]] = r[2]; break;
      case 'call': state.frames.pop(); break;
      case 'reach': state.frames[state.frames.length - 1].text = r[1]; break;
      case 'return': state.frames.push(r[1]); break;
      case 'value': state.values[r[1]] = r[2]; break;
      case 'panel':
        state.panels[r[1]] = r[2];
        if (r[1] === 'arrays') allVertices();
        break;
      case 'out': state.out = r[1]; break;
      }
    }
  }

  // The state at step k, from the step `from` (-1: none applied yet).
  function go(from, k) {
    if (from < 0) {
      for (var i = 0; i <= k; ++i) apply(i);
    } else if (k > from) {
      for (var j = from + 1; j <= k; ++j) apply(j);
    } else {
      for (var b = from; b > k; --b) back(b);
    }
  }

  // What changed since the last call, and a clean slate for the next.
  function takeDirty() {
    var was = dirty;
    dirty = { vertices: {}, lists: {}, entries: {} };
    return was;
  }

  return { state: state, go: go, takeDirty: takeDirty };
}
