// The script of the page that directed-cycles-dot --html writes: it shows
// the walkthrough given in the page's data (the element #walk-data) one step
// at a time. It works nothing out of its own: every step says what it
// changed (array entries, the dfs frames, cycleFound, copyStack, the lists,
// the role an examined entry takes), and the script applies those changes
// forward, keeping what each overwrote so that it can undo them backward.
// Only what a step changed is redrawn, so a step costs O(its changes) and a
// jump O(the steps between), whatever the size of the graph.
(function () {
  'use strict';

  var data = JSON.parse(document.getElementById('walk-data').textContent);
  // The data's shape is docs/walk-json.md's, version 2.
  if (data.version !== 2) {
    document.getElementById('sentence').textContent = 'This page\'s data is of another version (' + data.version +
      ') than its script reads (2).';
    return;
  }
  var steps = data.steps, n = data.vertices, last = steps.length - 1;
  var root = document.documentElement;
  root.classList.add('scripted');

  function byId(id) { return document.getElementById(id); }
  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---- The picture: a vertex's and an edge's group in the SVG, by id and
  // by list entry (the edge of entry e of v's final list).
  var picture = byId('picture'), svg = picture.querySelector('svg');
  var vertexGroup = [], entryGroup = [];
  var groupOf = {};
  Array.prototype.forEach.call(picture.querySelectorAll('g.node, g.edge'), function (g) {
    var title = g.querySelector('title');
    if (title) groupOf[title.textContent] = g;
    // The drawing's own classes are the finished picture's; here each
    // element carries only the marks of the step shown.
    g.setAttribute('class', g.classList.contains('node') ? 'node' : 'edge');
  });
  // A large drawing is split into several SVG elements laid one over the
  // other, each with its share of the vertices and edges in their order:
  // the browser paints an SVG element again whole when one mark in it
  // changes, so a step repaints only the shares it changes.
  var layers = [svg], stack = null;
  (function split() {
    var graph = svg && svg.querySelector('g.graph'), share = 150;
    if (!graph) return;
    var items = Array.prototype.filter.call(graph.children, function (g) {
      return g.classList.contains('node') || g.classList.contains('edge');
    });
    if (items.length <= 2 * share) return;
    stack = element('div', 'layers');
    picture.replaceChild(stack, svg);
    stack.appendChild(svg);
    for (var i = 0; i < items.length; i += share) {
      var layer = svg.cloneNode(false), g = graph.cloneNode(false);
      layer.removeAttribute('id');
      layer.setAttribute('aria-hidden', 'true');
      layer.classList.add('layer');
      g.removeAttribute('id');
      layer.appendChild(g);
      items.slice(i, i + share).forEach(function (item) { g.appendChild(item); });
      layers.push(stack.appendChild(layer));
    }
  })();
  for (var v = 0; v < n; ++v) {
    vertexGroup[v] = groupOf[String(v)] || null;
    var text = vertexGroup[v] && vertexGroup[v].querySelector('text');
    // A vertex is labelled with its id alone: what else it is, the arrays
    // say, beside.
    if (text) text.textContent = String(v);
    entryGroup[v] = data.lists[v].map(function (w) { return groupOf[v + '->' + w] || null; });
  }

  // Marks: each element has at most one mark of a kind; the legend shows
  // the marks on screen now, counted as they are set.
  var onScreen = {};
  function count(mark, by) {
    if (!mark) return;
    onScreen[mark] = (onScreen[mark] || 0) + by;
  }
  function setMark(g, kind, mark) {
    if (!g) return;
    var key = 'mark_' + kind, old = g[key] || '';
    if (old === mark) return;
    if (old) g.classList.remove(old);
    if (mark) g.classList.add(mark);
    count(old, -1);
    count(mark, 1);
    g[key] = mark;
  }

  // ---- The panels.
  var arraysTable = byId('arrays-table'), arrayCell = { wasVisited: [], fromVertex: [], onStack: [] };
  var wide = n > 16;
  (function buildArrays() {
    var names = ['wasVisited', 'fromVertex', 'onStack'];
    var body = element('tbody');
    if (!wide) {
      // One row per array, one column per vertex.
      var head = element('tr');
      head.appendChild(element('th', '', 'vertex'));
      for (var i = 0; i < n; ++i) {
        var th = element('th', '', String(i));
        th.scope = 'col';
        head.appendChild(th);
      }
      var thead = element('thead');
      thead.appendChild(head);
      arraysTable.appendChild(thead);
      names.forEach(function (name) {
        var row = element('tr'), th = element('th', '', name);
        th.scope = 'row';
        row.appendChild(th);
        for (var j = 0; j < n; ++j) {
          arrayCell[name][j] = row.appendChild(element('td'));
        }
        body.appendChild(row);
      });
    } else {
      // One row per vertex, for a long scroll. The rows are laid out as
      // boxes of a fixed size, not by the table's layout, which lays all
      // of a few thousand rows out again when one cell changes; the roles
      // keep the table a table for screen readers.
      arraysTable.classList.add('wide');
      arraysTable.setAttribute('role', 'table');
      var top = element('tr');
      ['vertex'].concat(names).forEach(function (name) {
        var th = element('th', '', name);
        th.scope = 'col';
        th.setAttribute('role', 'columnheader');
        top.appendChild(th);
      });
      top.setAttribute('role', 'row');
      var thead2 = element('thead');
      thead2.appendChild(top);
      arraysTable.appendChild(thead2);
      for (var k = 0; k < n; ++k) {
        var r = element('tr'), label = element('th', '', String(k));
        label.scope = 'row';
        label.setAttribute('role', 'rowheader');
        r.setAttribute('role', 'row');
        r.appendChild(label);
        names.forEach(function (name) {
          arrayCell[name][k] = r.appendChild(element('td'));
          arrayCell[name][k].setAttribute('role', 'cell');
        });
        body.appendChild(r);
      }
      thead2.setAttribute('role', 'rowgroup');
      body.setAttribute('role', 'rowgroup');
    }
    arraysTable.appendChild(body);
  })();

  var listLine = [], listEntries = [];
  (function buildLists() {
    var box = byId('lists-lines');
    for (var i = 0; i < n; ++i) {
      var line = element('div', 'list-line');
      line.appendChild(element('span', 'list-head', i + '->'));
      listLine[i] = box.appendChild(line);
      listEntries[i] = [];
    }
  })();

  var lineItems = {};
  (function buildLines() {
    var list = byId('lines-list');
    data.lines.forEach(function (line) {
      var item = element('li', '', line.text);
      item.setAttribute('data-label', line.label);
      lineItems[line.name] = list.appendChild(item);
    });
  })();

  var framesList = byId('frames-list'), cycleList = byId('cycle-list'), copyList = byId('copy-list');
  var outputBox = byId('output-lines');

  // ---- The state, and the undo records of each step applied.
  var state = {
    lists: [], wasVisited: [], fromVertex: [], onStack: [], marks: [], panels: {},
    frames: [], cycleFound: [], copyStack: [], out: { lines: 0, length: 0 }, roles: [], values: {}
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
  var dirtyVertex = {}, dirtyLists = {};
  // At first every vertex is drawn and no edge: each is drawn as its pair
  // is added.
  for (var d = 0; d < n; ++d) {
    dirtyVertex[d] = true;
    entryGroup[d].forEach(function (g) { setMark(g, 'role', 'absent'); });
  }

  function setArray(name, vid, value, record) {
    record.push(['array', name, vid, state[name][vid]]);
    state[name][vid] = value;
    dirtyVertex[vid] = true;
  }

  // Each change of a step applied as its "do" says, with what it
  // overwrote kept for the way back.
  function applyStep(k) {
    var step = steps[k], record = [];
    (step.changes || []).forEach(function (c) {
      switch (c.do) {
      case 'set': setArray(c.array, c.vertex, c.value, record); break;
      case 'append':
        state.lists[c.vertex].push(c.value);
        record.push(['append', c.vertex]);
        dirtyLists[c.vertex] = true;
        break;
      case 'role':
        record.push(['role', c.vertex, c.entry, state.roles[c.vertex][c.entry]]);
        state.roles[c.vertex][c.entry] = c.role;
        break;
      case 'mark':
        record.push(['mark', c.vertex, state.marks[c.vertex]]);
        state.marks[c.vertex] = c.mark;
        dirtyVertex[c.vertex] = true;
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
        record.push(['frame push']);
        break;
      case 'reach':
        var top = state.frames[state.frames.length - 1];
        record.push(['frame reach', top.text]);
        top.text = c.text;
        break;
      case 'return': record.push(['frame pop', state.frames.pop()]); break;
      case 'value':
        record.push(['value', c.name, state.values[c.name]]);
        state.values[c.name] = c.value;
        break;
      case 'show':
      case 'hide':
        record.push(['panel', c.panel, !!state.panels[c.panel]]);
        state.panels[c.panel] = c.do === 'show';
        if (c.panel === 'arrays') for (var i = 0; i < n; ++i) dirtyVertex[i] = true;
        break;
      }
    });
    record.push(['out', state.out]);
    state.out = step.output;
    undo[k] = record;
  }

  function undoStep(k) {
    var record = undo[k];
    for (var i = record.length - 1; i >= 0; --i) {
      var r = record[i];
      switch (r[0]) {
      case 'array': state[r[1]][r[2]] = r[3]; dirtyVertex[r[2]] = true; break;
      case 'mark': state.marks[r[1]] = r[2]; dirtyVertex[r[1]] = true; break;
      case 'push': state[r[1]].pop(); break;
      case 'pop': state[r[1]].push(r[2]); break;
      case 'fill': state[r[1]] = r[2]; break;
      case 'append': state.lists[r[1]].pop(); dirtyLists[r[1]] = true; break;
      case 'frame push': state.frames.pop(); break;
      case 'frame reach': state.frames[state.frames.length - 1].text = r[1]; break;
      case 'frame pop': state.frames.push(r[1]); break;
      case 'role': state.roles[r[1]][r[2]] = r[3]; break;
      case 'value': state.values[r[1]] = r[2]; break;
      case 'panel':
        state.panels[r[1]] = r[2];
        if (r[1] === 'arrays') for (var j = 0; j < n; ++j) dirtyVertex[j] = true;
        break;
      case 'out': state.out = r[1]; break;
      }
    }
  }

  // ---- Drawing the state.
  var frameItems = [], cycleItems = [], copyItems = [], topFrame = null;
  var outputItems = [];

  function showArrays() {
    var shown = !!state.panels.arrays;
    Object.keys(dirtyVertex).forEach(function (key) {
      var vid = +key;
      arrayCell.wasVisited[vid].textContent = shown ? String(state.wasVisited[vid]) : '';
      arrayCell.fromVertex[vid].textContent = shown ? String(state.fromVertex[vid]) : '';
      arrayCell.onStack[vid].textContent = shown ? String(state.onStack[vid]) : '';
      setMark(vertexGroup[vid], 'state', state.marks[vid]);
    });
    dirtyVertex = {};
    byId('arrays-none').hidden = shown;
    arraysTable.hidden = !shown;
  }

  // Every edge drawn so far has a mark: its role, or not examined yet.
  function edgeMark(x, e) {
    return state.roles[x][e] || 'unexamined';
  }

  function showLists() {
    Object.keys(dirtyLists).forEach(function (key) {
      var x = +key, list = state.lists[x], items = listEntries[x];
      while (items.length > list.length) listLine[x].removeChild(items.pop());
      while (items.length < list.length) {
        var e = items.length;
        items.push(listLine[x].appendChild(element('span', 'entry', list[e] + ', ')));
      }
    });
    dirtyLists = {};
  }

  function showRoles() {
    // Only the lists' entries drawn so far can carry a role; they are few
    // per step, but a jump may change many: each list entry is visited at
    // most once per jump through the touched set.
    Object.keys(touchedEntries).forEach(function (key) {
      var parts = key.split(','), x = +parts[0], e = +parts[1];
      var drawn = e < state.lists[x].length;
      if (e >= entryGroup[x].length) return;
      setMark(entryGroup[x][e], 'role', drawn ? edgeMark(x, e) : 'absent');
      var item = listEntries[x][e];
      if (item) item.setAttribute('data-role', drawn ? edgeMark(x, e) : '');
    });
    touchedEntries = {};
  }
  var touchedEntries = {};

  function showFrames() {
    var frames = state.frames;
    while (frameItems.length > frames.length) framesList.removeChild(frameItems.pop());
    // The top frame first, as the list reads; a flex list reversed would
    // lay all its frames out again at each call.
    while (frameItems.length < frames.length) {
      frameItems.push(framesList.insertBefore(element('li'), framesList.firstChild));
    }
    // Only the top frame moves between steps; a jump may change others.
    for (var i = frames.length - 1; i >= 0; --i) {
      var item = frameItems[i], words = frames[i].text;
      if (item.textContent === words && i < frames.length - 1) break;
      item.textContent = words;
    }
    if (topFrame) topFrame.classList.remove('top');
    topFrame = frameItems[frames.length - 1] || null;
    if (topFrame) topFrame.classList.add('top');
    byId('frames-none').hidden = frames.length > 0;
  }

  // A stack changes at its top only: the entries below stay as drawn.
  function showStack(list, items, values) {
    while (items.length > values.length) list.removeChild(items.pop());
    var i = items.length;
    while (i > 0 && items[i - 1].textContent !== String(values[i - 1])) --i;
    for (; i < values.length; ++i) {
      if (i === items.length) items.push(list.appendChild(element('li')));
      items[i].textContent = String(values[i]);
    }
  }

  function showCycle() {
    showStack(cycleList, cycleItems, state.cycleFound);
    byId('cycle-empty').hidden = state.cycleFound.length > 0;
    var hasCycle = state.values.hasCycle;
    byId('has-cycle').textContent = hasCycle === undefined || hasCycle === null ? '' : String(hasCycle);
    byId('copy-panel').hidden = !state.panels.copyStack;
    showStack(copyList, copyItems, state.copyStack);
    byId('copy-empty').hidden = state.copyStack.length > 0;
  }

  function showOutput(step) {
    var lines = state.out.lines, length = state.out.length;
    while (outputItems.length > lines) outputBox.removeChild(outputItems.pop());
    for (var i = 0; i < lines; ++i) {
      if (i === outputItems.length) outputItems.push(outputBox.appendChild(element('div', 'out-line')));
      var full = data.output[i].text, text = i === lines - 1 ? full.slice(0, length) : full;
      if (outputItems[i].textContent !== text) outputItems[i].textContent = text;
      outputItems[i].classList.toggle('newest', step.output.printed && i === lines - 1);
    }
    byId('output-none').hidden = lines > 0;
  }

  function showPass(step) {
    var panel = byId('pass-panel'), p = step.pass;
    panel.hidden = !p;
    if (!p) return;
    byId('pass-typed').textContent = p.typed;
    byId('pass-typed').classList.toggle('absent', p.typedAbsent);
    byId('pass-pair').textContent = p.pair;
    byId('pass-reply').textContent = p.reply;
  }

  var currentMarks = [];
  function markCurrent(step) {
    currentMarks.forEach(function (m) { setMark(m, 'current', ''); });
    currentMarks = [];
    function mark(g, name) {
      if (!g) return;
      setMark(g, 'current', name);
      currentMarks.push(g);
    }
    if (step.currentVertex !== undefined) mark(vertexGroup[step.currentVertex], 'current-vertex');
    var at = step.currentEntry;
    if (at) {
      mark(entryGroup[at.vertex][at.entry], 'current-edge');
      if (listEntries[at.vertex][at.entry]) mark(listEntries[at.vertex][at.entry], 'current-entry');
    }
    (step.changes || []).forEach(function (c) {
      if (c.do === 'append') {
        mark(entryGroup[c.vertex][c.entry], 'current-edge');
        mark(listEntries[c.vertex][c.entry], 'current-entry');
      } else if (c.do === 'set') {
        mark(arrayCell[c.array][c.vertex], 'changed');
      } else if (c.do === 'push' && c.stack === 'cycleFound' && cycleItems.length) {
        mark(cycleItems[cycleItems.length - 1], 'changed');
      }
    });
  }

  // The cycle, once the report shows it, and the boxes of strongly
  // connected vertices: the finished picture's, from the report on.
  var hasBoxes = !!picture.querySelector('g.cluster');
  function markEnding(report) {
    data.summary.cycleEdges.forEach(function (e) {
      setMark(vertexGroup[e.from], 'ending', report ? 'on-cycle' : '');
      setMark(entryGroup[e.from][e.entry], 'ending', report ? 'on-cycle' : '');
    });
    picture.classList.toggle('finished', report);
    onScreen.scc = report && hasBoxes ? 1 : 0;
  }

  var shownLine = '';
  function showLine(step) {
    if (step.line === shownLine) return;
    if (lineItems[shownLine]) lineItems[shownLine].removeAttribute('aria-current');
    shownLine = step.line;
    if (lineItems[shownLine]) lineItems[shownLine].setAttribute('aria-current', 'step');
  }

  // The current line and the newest output kept in view. Run in the next
  // frame, before its layout, so that reading where they stand costs no
  // layout of its own.
  var scrollPending = false;
  function keepInView() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(function () {
      scrollPending = false;
      var item = lineItems[shownLine], box = byId('lines-box');
      if (item && (item.offsetTop < box.scrollTop ||
                   item.offsetTop + item.offsetHeight > box.scrollTop + box.clientHeight)) {
        box.scrollTop = item.offsetTop - box.clientHeight / 3;
      }
      var output = byId('output-box');
      output.scrollTop = output.scrollHeight;
    });
  }

  // The legend: one sample and its words for each mark on screen now.
  var legendItems = Array.prototype.slice.call(document.querySelectorAll('#legend li[data-mark]'));
  function showLegend() {
    legendItems.forEach(function (item) {
      item.hidden = !(onScreen[item.getAttribute('data-mark')] > 0);
    });
  }

  var chapterButtons = Array.prototype.slice.call(document.querySelectorAll('#chapters button'));
  var chapterOf = {};
  data.chapters.forEach(function (c, i) { chapterOf[c.name] = i; });

  var current = -1, addressTimer = 0;
  function show(k) {
    k = Math.max(0, Math.min(last, k));
    if (k === current) return;
    if (current < 0) {
      for (var i = 0; i <= k; ++i) { touch(i); applyStep(i); }
    } else if (k > current) {
      for (var j = current + 1; j <= k; ++j) { touch(j); applyStep(j); }
    } else {
      for (var b = current; b > k; --b) { touch(b); undoStep(b); }
    }
    current = k;
    var step = steps[k];
    showArrays();
    showLists();
    showRoles();
    showFrames();
    showCycle();
    showOutput(step);
    showPass(step);
    byId('frames-panel').hidden = !state.panels.calls;
    byId('cycle-panel').hidden = !state.panels.cycleFound;
    markCurrent(step);
    markEnding(!!state.panels.ending);
    showLine(step);
    showLegend();
    byId('sentence').textContent = step.sentence;
    byId('summary-panel').hidden = !state.panels.summary;
    keepInView();
    var chapter = chapterOf[step.chapter], words = data.chapters[chapter].words;
    chapterButtons.forEach(function (button, c) {
      if (c === chapter) button.setAttribute('aria-current', 'step'); else button.removeAttribute('aria-current');
    });
    // Steps are numbered from 1 on screen, in the address and in the
    // steps in words alike; entries of a list from 1, as the sentences do.
    byId('counter').textContent = 'Step ' + step.number + ' of ' + steps[last].number + ', ' + words;
    var slider = byId('slider');
    slider.value = String(k);
    slider.setAttribute('aria-valuetext', 'step ' + step.number + ' of ' + steps[last].number + ', ' + words);
    byId('first').disabled = byId('back').disabled = k === 0;
    byId('next').disabled = byId('end').disabled = k === last;
    if (k === last) pause();
    // The address follows once the stepping pauses: browsers refuse a
    // flood of address changes, as a held arrow key would make.
    clearTimeout(addressTimer);
    addressTimer = setTimeout(function () {
      var address = '#step=' + steps[current].number;
      if (location.hash !== address) history.replaceState(null, '', address);
    }, 150);
  }

  // What a step touches of the lists' roles, to be redrawn.
  function touch(k) {
    (steps[k].changes || []).forEach(function (c) {
      if (c.do === 'role' || c.do === 'append') touchedEntries[c.vertex + ',' + c.entry] = true;
    });
  }

  // ---- Playing.
  var timer = 0;
  function delay() { return 1000 / parseFloat(byId('speed').value); }
  function play() {
    if (timer) return;
    if (current === last) show(0);
    var button = byId('play');
    button.textContent = '\u23F8 Pause';
    button.setAttribute('aria-pressed', 'true');
    timer = setInterval(function () { show(current + 1); }, delay());
  }
  function pause() {
    if (!timer) return;
    clearInterval(timer);
    timer = 0;
    var button = byId('play');
    button.textContent = '\u25B6 Play';
    button.setAttribute('aria-pressed', 'false');
  }
  byId('speed').addEventListener('change', function () {
    if (timer) { pause(); play(); }
  });

  // ---- Zoom and pan: the drawing fits its box, but never so small that a
  // vertex label falls under 12 pixels; beyond that the box scrolls, and the
  // buttons or the wheel with Ctrl zoom.
  var natural = svg ? svg.viewBox.baseVal : null, zoom = 1, fitted = 1;
  var labelSize = 14;
  (function () {
    var label = svg && svg.querySelector('g.node text');
    if (label && label.getAttribute('font-size')) labelSize = parseFloat(label.getAttribute('font-size'));
  })();
  var smallest = 12 / labelSize;
  function fit() {
    if (!natural || !natural.width) return;
    var box = picture.getBoundingClientRect();
    setZoom(Math.min((box.width - 8) / natural.width, (box.height - 8) / natural.height));
    fitted = zoom;
  }
  function setZoom(z) {
    zoom = Math.max(smallest, Math.min(8, z));
    var width = String(Math.round(natural.width * zoom)), height = String(Math.round(natural.height * zoom));
    layers.forEach(function (layer) {
      layer.setAttribute('width', width);
      layer.setAttribute('height', height);
    });
    if (stack) {
      stack.style.width = width + 'px';
      stack.style.height = height + 'px';
      stack.style.aspectRatio = natural.width + ' / ' + natural.height;
    }
  }
  byId('zoom-in').addEventListener('click', function () { setZoom(zoom * 1.25); });
  byId('zoom-out').addEventListener('click', function () { setZoom(zoom / 1.25); });
  byId('zoom-fit').addEventListener('click', fit);
  picture.addEventListener('wheel', function (e) {
    if (!e.ctrlKey) return;
    e.preventDefault();
    setZoom(zoom * (e.deltaY < 0 ? 1.1 : 1 / 1.1));
  }, { passive: false });
  var drag = null;
  picture.addEventListener('pointerdown', function (e) {
    if (e.button !== 0) return;
    drag = { x: e.clientX, y: e.clientY, left: picture.scrollLeft, top: picture.scrollTop };
  });
  window.addEventListener('pointermove', function (e) {
    if (!drag) return;
    picture.scrollLeft = drag.left - (e.clientX - drag.x);
    picture.scrollTop = drag.top - (e.clientY - drag.y);
  });
  window.addEventListener('pointerup', function () { drag = null; });
  // The box changes as the legend grows and shrinks with the marks on
  // screen: the drawing follows, unless the learner has zoomed.
  var boxSize = '';
  function refit() {
    var box = picture.getBoundingClientRect(), size = box.width + 'x' + box.height;
    if (size === boxSize) return;
    boxSize = size;
    if (zoom === fitted) fit();
  }
  if (window.ResizeObserver) new window.ResizeObserver(refit).observe(picture);
  else window.addEventListener('resize', refit);

  // ---- The controls.
  function chapterStart(c) { return data.chapters[c].firstStep - 1; }
  byId('first').addEventListener('click', function () { pause(); show(0); });
  byId('back').addEventListener('click', function () { pause(); show(current - 1); });
  byId('next').addEventListener('click', function () { pause(); show(current + 1); });
  byId('end').addEventListener('click', function () { pause(); show(last); });
  byId('play').addEventListener('click', function () { if (timer) pause(); else play(); });
  byId('slider').max = String(last);
  byId('slider').addEventListener('input', function () { pause(); show(parseInt(this.value, 10)); });
  chapterButtons.forEach(function (button, c) {
    button.addEventListener('click', function () {
      pause();
      if (chapterStart(c) <= last) show(chapterStart(c));
    });
  });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    var tag = e.target.tagName;
    // A focused control keeps its own keys: Space and Enter press a button,
    // the arrows move the slider or the speed.
    if ((e.key === ' ' || e.key === 'Enter') && tag === 'BUTTON') return;
    if (tag === 'INPUT' || tag === 'SELECT') return;
    if (e.key === 'p' || e.key === 'P') {
      e.preventDefault();
      if (timer) pause(); else play();
      return;
    }
    var to = { ArrowRight: current + 1, ' ': current + 1, ArrowLeft: current - 1, Home: 0, End: last }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    pause();
    show(to);
  });

  function fromAddress() {
    var m = /^#step=(\d+)$/.exec(location.hash);
    show(m ? parseInt(m[1], 10) - 1 : 0);
  }
  window.addEventListener('hashchange', fromAddress);

  // ---- Printing: the handout is the finished session, whatever step is
  // on screen; the step comes back afterwards.
  var beforePrint = -1;
  window.addEventListener('beforeprint', function () {
    pause();
    beforePrint = current;
    show(last);
  });
  window.addEventListener('afterprint', function () {
    if (beforePrint >= 0) show(beforePrint);
    beforePrint = -1;
  });

  byId('summary-text').textContent = data.summary.sentences.join('\n');
  fromAddress();
  fit();
})();
