// The state of the program at the step shown, and the steps applied to it
// forward and undone backward. Each step lists its changes, each named by
// its "do" (docs/walk-json.md); applying one keeps what it overwrote, so
// that undoing a step costs what applying it did: O(its changes). Nothing
// here looks at a step's action or chapter. What the steps touched is
// gathered for the panels to redraw.
/* exported makeSteps */

function makeSteps(data) {
  var n = data.vertices, steps = data.steps;
  var state = initialStepState(n), undo = [];
  // What changed since the panels were last drawn: the vertices whose
  // arrays or marks changed, the lists that grew or shrank, the entries
  // ("x,e") whose role or presence changed. At first every vertex is drawn.
  var dirty = { vertices: {}, lists: {}, entries: {} };
  for (var d = 0; d < n; ++d) dirty.vertices[d] = true;
  // Through `dirty` as it is now: takeDirty gives it away for a new one.
  var touch = {
    vertex: function (v) { dirty.vertices[v] = true; },
    list: function (v) { dirty.lists[v] = true; },
    entry: function (v, e) { dirty.entries[v + ',' + e] = true; },
    allVertices: function () { for (var i = 0; i < n; ++i) dirty.vertices[i] = true; }
  };
  var kinds = stepChangeKinds(state, touch);

  // The state at step k, from the step `from` (-1: none applied yet).
  function go(from, k) {
    if (from < 0) {
      for (var i = 0; i <= k; ++i) applyStep(kinds, state, steps[i], undo, i);
    } else if (k > from) {
      for (var j = from + 1; j <= k; ++j) applyStep(kinds, state, steps[j], undo, j);
    } else {
      for (var b = from; b > k; --b) undoStep(kinds, state, steps[b], undo[b]);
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

// As before the first step: every vertex plain, no edge drawn, every
// panel of the changes hidden.
function initialStepState(n) {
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
  return state;
}

// Step k applied, what its changes overwrote kept in undo[k].
function applyStep(kinds, state, step, undo, k) {
  var changes = step.changes || [], kept = [];
  for (var i = 0; i < changes.length; ++i) {
    var kind = kinds[changes[i].do];
    kept.push(kind ? kind.apply(changes[i]) : undefined);
  }
  undo[k] = { kept: kept, out: state.out };
  state.out = step.output;
}

function undoStep(kinds, state, step, record) {
  var changes = step.changes || [];
  state.out = record.out;
  for (var i = changes.length - 1; i >= 0; --i) {
    var kind = kinds[changes[i].do];
    if (kind) kind.back(changes[i], record.kept[i]);
  }
}

// Each kind of change: how it is applied, returning what it overwrote,
// and how it is undone with that. One table, built in two halves: the
// changes the panels redraw, and those of the stacks and calls.
function stepChangeKinds(state, touch) {
  var kinds = drawnChangeKinds(state, touch), others = stackChangeKinds(state);
  Object.keys(others).forEach(function (name) { kinds[name] = others[name]; });
  return kinds;
}

function drawnChangeKinds(state, touch) {
  function panel(c) {
    var was = !!state.panels[c.panel];
    state.panels[c.panel] = c.do === 'show';
    // The arrays' cells are drawn empty while their panel is hidden.
    if (c.panel === 'arrays') touch.allVertices();
    return was;
  }
  function panelBack(c, was) { state.panels[c.panel] = was; if (c.panel === 'arrays') touch.allVertices(); }
  return {
    set: {
      apply: function (c) {
        var was = state[c.array][c.vertex];
        state[c.array][c.vertex] = c.value;
        touch.vertex(c.vertex);
        return was;
      },
      back: function (c, was) { state[c.array][c.vertex] = was; touch.vertex(c.vertex); }
    },
    append: {
      apply: function (c) {
        state.lists[c.vertex].push(c.value);
        touch.list(c.vertex);
        touch.entry(c.vertex, c.entry);
      },
      back: function (c) {
        state.lists[c.vertex].pop();
        touch.list(c.vertex);
        touch.entry(c.vertex, state.lists[c.vertex].length);
      }
    },
    role: {
      apply: function (c) {
        var was = state.roles[c.vertex][c.entry];
        state.roles[c.vertex][c.entry] = c.role;
        touch.entry(c.vertex, c.entry);
        return was;
      },
      back: function (c, was) { state.roles[c.vertex][c.entry] = was; touch.entry(c.vertex, c.entry); }
    },
    mark: {
      apply: function (c) {
        var was = state.marks[c.vertex];
        state.marks[c.vertex] = c.mark;
        touch.vertex(c.vertex);
        return was;
      },
      back: function (c, was) { state.marks[c.vertex] = was; touch.vertex(c.vertex); }
    },
    show: { apply: panel, back: panelBack },
    hide: { apply: panel, back: panelBack }
  };
}

function stackChangeKinds(state) {
  return {
    push: {
      apply: function (c) { state[c.stack].push(c.value); },
      back: function (c) { state[c.stack].pop(); }
    },
    pop: {
      apply: function (c) { return state[c.stack].pop(); },
      back: function (c, was) { state[c.stack].push(was); }
    },
    fill: {
      apply: function (c) { var was = state[c.stack]; state[c.stack] = c.values.slice(); return was; },
      back: function (c, was) { state[c.stack] = was; }
    },
    call: {
      apply: function (c) { state.frames.push({ vertex: c.vertex, text: c.text }); },
      back: function () { state.frames.pop(); }
    },
    reach: {
      apply: function (c) {
        var top = state.frames[state.frames.length - 1], was = top.text;
        top.text = c.text;
        return was;
      },
      back: function (c, was) { state.frames[state.frames.length - 1].text = was; }
    },
    'return': {
      apply: function () { return state.frames.pop(); },
      back: function (c, was) { state.frames.push(was); }
    },
    value: {
      apply: function (c) { var was = state.values[c.name]; state.values[c.name] = c.value; return was; },
      back: function (c, was) { state.values[c.name] = was; }
    }
  };
}
