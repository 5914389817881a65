// The script of the page that directed-cycles-dot --html writes.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('walk-data').textContent);
  var events = data.events, texts = data.texts, last = events.length + 1;
  var picture = document.getElementById('picture');
  var vertices = [], edges = {}, edgeNames = [];
  Array.prototype.forEach.call(picture.querySelectorAll('g.node, g.edge'), function (g) {
    var title = g.querySelector('title');
    if (!title) return;
    var name = title.textContent, text = g.querySelector('text');
    var item = { g: g, text: text, label: text ? text.textContent : '', finalClass: g.getAttribute('class') };
    if (/^\d+$/.test(name) && g.classList.contains('node')) vertices[+name] = item;
    else if (/^\d+->\d+$/.test(name) && g.classList.contains('edge')) { edges[name] = item; edgeNames.push(name); }
  });
  var arrow = ' \u2192 ';
  var roleWords = { tree: 'tree edges', examined: 'to a vertex already finished', back: 'closed the cycle' };

  function edgeName(from, to) { return from + '->' + to; }
  function edgeText(name) { return name.replace('->', arrow); }
  function setText(id, text) { document.getElementById(id).textContent = text; }
  function label(v, number) { return number > 0 ? v + ' #' + number : String(v); }

  function pathAt(k) {
    var path = [];
    for (var v = k > 0 ? events[k - 1][6] : -1; v >= 0; v = data.parent[v]) path.push(v);
    return path.reverse();
  }

  // The search once events 1 to k have happened.
  function stateAt(k) {
    var s = { number: [], discovered: [], finished: {}, role: {}, examinedOrder: [] };
    for (var i = 0; i < k; ++i) {
      var e = events[i];
      if (e[0] === 'discover') { s.number[e[1]] = e[5]; s.discovered.push(e[1]); }
      else if (e[0] === 'finish') s.finished[e[1]] = true;
      else if (e[0] === 'edge') {
        var name = edgeName(e[2], e[3]);
        s.role[name] = e[4] === 'new' ? 'tree' : e[4] === 'finished' ? 'examined' : 'back';
        s.examinedOrder.push(name);
      }
    }
    s.path = pathAt(k);
    s.onPath = {};
    s.path.forEach(function (v) { s.onPath[v] = true; });
    s.vertex = -1;
    s.edge = null;
    if (k > 0) {
      var c = events[k - 1];
      s.vertex = c[0] === 'edge' ? c[2] : c[1];
      if (c[0] === 'edge' || c[0] === 'stop' || (c[0] === 'discover' && c[2] >= 0)) s.edge = edgeName(c[2], c[3]);
    }
    return s;
  }

  function vertexState(s, v) {
    if (s.onPath[v]) return 'on-path';
    if (s.finished[v]) return 'finished';
    if (s.number[v] !== undefined) return 'reached';
    return 'new';
  }

  function rolesText(role, order) {
    var groups = { tree: [], examined: [], back: [] }, parts = [];
    order.forEach(function (name) { groups[role[name]].push(edgeText(name)); });
    ['tree', 'examined', 'back'].forEach(function (r) {
      if (groups[r].length) parts.push(roleWords[r] + ': ' + groups[r].join(', '));
    });
    var left = edgeNames.length - order.length;
    parts.push(left === 0 ? 'every edge examined' : left + (left === 1 ? ' edge' : ' edges') + ' not examined yet');
    return parts.join('; ');
  }

  function discoveredText(list, number) {
    if (!list.length) return 'none yet';
    return list.map(function (v) { return number[v] > 0 ? label(v, number[v]) : v + ' (after the stop, no number)'; }).join(', ');
  }

  function showStep(k) {
    var s = stateAt(k);
    picture.classList.add('walking');
    vertices.forEach(function (item, v) {
      if (!item) return;
      item.g.setAttribute('class', 'node ' + vertexState(s, v) + (v === s.vertex ? ' current' : ''));
      if (item.text) item.text.textContent = label(v, s.number[v] || 0);
    });
    edgeNames.forEach(function (name) {
      edges[name].g.setAttribute('class', 'edge ' + (s.role[name] || 'unexamined') + (name === s.edge ? ' current' : ''));
    });
    setText('path', s.path.length ? s.path.join(arrow) : 'empty');
    setText('edge', s.edge ? edgeText(s.edge) : 'none at this step');
    setText('discovered', discoveredText(s.discovered, s.number));
    setText('roles', rolesText(s.role, s.examinedOrder));
  }

  function showFinished() {
    var s = stateAt(events.length);
    picture.classList.remove('walking');
    vertices.forEach(function (item) {
      if (!item) return;
      item.g.setAttribute('class', item.finalClass);
      if (item.text) item.text.textContent = item.label;
    });
    edgeNames.forEach(function (name) { edges[name].g.setAttribute('class', edges[name].finalClass); });
    setText('path', 'empty: the search is over');
    setText('edge', 'none');
    setText('discovered', discoveredText(s.discovered, s.number));
    setText('roles', rolesText(s.role, s.examinedOrder));
  }

  var current = -1, addressTimer = 0;
  function show(k) {
    k = Math.max(0, Math.min(last, k));
    if (k === current) return;
    current = k;
    if (k === last) showFinished(); else showStep(k);
    setText('sentence', texts[k]);
    setText('counter', 'Step ' + k + ' of ' + last + (k === 0 ? ': before the search' : k === last ? ': the verdict' : ''));
    document.getElementById('first').disabled = document.getElementById('back').disabled = k === 0;
    document.getElementById('next').disabled = document.getElementById('end').disabled = k === last;
    // The address follows once the stepping pauses: browsers refuse a
    // flood of address changes, as a held arrow key would make.
    clearTimeout(addressTimer);
    addressTimer = setTimeout(function () {
      if (location.hash !== '#step=' + current) history.replaceState(null, '', '#step=' + current);
    }, 150);
  }

  function fromAddress() {
    var m = /^#step=(\d+)$/.exec(location.hash);
    show(m ? parseInt(m[1], 10) : 0);
  }

  document.getElementById('first').addEventListener('click', function () { show(0); });
  document.getElementById('back').addEventListener('click', function () { show(current - 1); });
  document.getElementById('next').addEventListener('click', function () { show(current + 1); });
  document.getElementById('end').addEventListener('click', function () { show(last); });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    // Space and Enter on a focused button press it, once.
    if ((e.key === ' ' || e.key === 'Enter') && e.target.tagName === 'BUTTON') return;
    var to = { ArrowRight: current + 1, ' ': current + 1, ArrowLeft: current - 1, Home: 0, End: last }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    show(to);
  });
  window.addEventListener('hashchange', fromAddress);
  fromAddress();
})();
