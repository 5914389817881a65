// The state of the program at the step shown, and the steps applied to it
// forward and undone backward. Every step says what it changed (array
// entries, the dfs frames, cycleFound, copyStack, the lists, the role an
// examined entry takes); applying it keeps what each change overwrote, so
// that undoing it costs what applying it did: O(its changes). What the
// steps touched is gathered for the panels to redraw.
/* exported makeSteps */

function makeSteps(data) {
  var n = data.vertices, steps = data.steps;
  var state = {
    lists: [], wasVisited: [], fromVertex: [], onStack: [], arrays: false,
    frames: [], cycleFound: [], copyStack: [], out: [0, 0], roles: []
  };
  for (var s = 0; s < n; ++s) {
    state.lists[s] = [];
    state.wasVisited[s] = false;
    state.fromVertex[s] = -1;
    state.onStack[s] = false;
    state.roles[s] = [];
  }
  var undo = [];
  // What changed since the panels were last drawn: the vertices whose
  // arrays changed, the lists that grew or shrank, the entries ("x,e")
  // whose role or presence changed. At first every vertex is drawn.
  var dirty = { vertices: {}, lists: {}, entries: {} };
  for (var d = 0; d < n; ++d) dirty.vertices[d] = true;

  function setArray(name, vid, value, record) {
    record.push(['array', name, vid, state[name][vid]]);
    state[name][vid] = value;
    dirty.vertices[vid] = true;
  }

  function touch(k) {
    var step = steps[k];
    if (step.role && step.e !== undefined) dirty.entries[step.v + ',' + step.e] = true;
    (step.ch || []).forEach(function (c) {
      if (c[0] === 'list') {
        var e = state.lists[c[1]].length;
        dirty.entries[c[1] + ',' + e] = true;
        dirty.entries[c[1] + ',' + (e - 1)] = true;
      }
    });
  }

  function apply(k) {
    touch(k);
    var step = steps[k], record = [];
    if (step.a === 'arraysCleared') {
      record.push(['arrays', state.arrays]);
      state.arrays = true;
      for (var i = 0; i < n; ++i) dirty.vertices[i] = true;
    }
    (step.ch || []).forEach(function (c) {
      var what = c[0];
      if (what === 'wasVisited' || what === 'fromVertex' || what === 'onStack') {
        setArray(what, c[1], c[2], record);
      } else if (what === 'cycleFound') {
        state.cycleFound.push(c[1]);
        record.push(['push', 'cycleFound']);
      } else if (what === 'copyStack') {
        record.push(['pop', 'copyStack', state.copyStack.pop()]);
      } else if (what === 'list') {
        state.lists[c[1]].push(c[2]);
        record.push(['append', c[1]]);
        dirty.lists[c[1]] = true;
      }
    });
    if (step.a === 'copied') {
      record.push(['copy', state.copyStack]);
      state.copyStack = state.cycleFound.slice();
    }
    if (step.fr) {
      var f = step.fr;
      if (f[0] === 'push') {
        state.frames.push({ vertex: f[1], entry: -1 });
        record.push(['frame push']);
      } else if (f[0] === 'reach') {
        var top = state.frames[state.frames.length - 1];
        record.push(['frame reach', top.entry]);
        top.entry = f[1];
      } else if (f[0] === 'pop') {
        record.push(['frame pop', state.frames.pop()]);
      }
    }
    if (step.role && step.e !== undefined && step.v !== undefined) {
      record.push(['role', step.v, step.e, state.roles[step.v][step.e]]);
      state.roles[step.v][step.e] = step.role;
    }
    record.push(['out', state.out]);
    if (step.out) state.out = step.out;
    undo[k] = record;
  }

  function back(k) {
    touch(k);
    var record = undo[k];
    for (var i = record.length - 1; i >= 0; --i) {
      var r = record[i];
      switch (r[0]) {
      case 'array': state[r[1]][r[2]] = r[3]; dirty.vertices[r[2]] = true; break;
      case 'arrays':
        state.arrays = r[1];
        for (var j = 0; j < n; ++j) dirty.vertices[j] = true;
        break;
      case 'push': state[r[1]].pop(); break;
      case 'pop': state[r[1]].push(r[2]); break;
      case 'append': state.lists[r[1]].pop(); dirty.lists[r[1]] = true; break;
      case 'copy': state.copyStack = r[1]; break;
      case 'frame push': state.frames.pop(); break;
      case 'frame reach': state.frames[state.frames.length - 1].entry = r[1]; break;
      case 'frame pop': state.frames.push(r[1]); break;
      case 'role': state.roles[r[1]][r[2]] = r[3]; break;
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
