// The picture: the drawing's SVG, a vertex's and an edge's group found by
// their titles, the marks of the step set on them, and zoom and pan. Each
// mark costs O(1); fitting the drawing to its box O(its layers).
/* exported makePicture */

function makePicture(data, marks) {
  var picture = byId('picture'), svg = picture.querySelector('svg');
  var groupOf = pictureGroups(picture);
  var layered = splitPicture(picture, svg);
  var groups = vertexAndEntryGroups(data, groupOf);
  // At first every vertex is drawn and no edge: each is drawn as its pair
  // is added.
  for (var d = 0; d < data.vertices; ++d) {
    groups.entries[d].forEach(function (g) { marks.set(g, 'role', 'absent'); });
  }
  var stepMarks = makePictureMarks(data, marks, picture, groups);
  var zoom = makePictureZoom(picture, svg, layered);
  listenToZoom(picture, zoom);
  listenToPan(picture);
  followPictureBox(picture, zoom);

  return {
    entry: function (x, e) { return groups.entries[x][e]; },
    entries: function (x) { return groups.entries[x].length; },
    drawVertices: stepMarks.drawVertices,
    markCurrent: stepMarks.markCurrent,
    markEnding: stepMarks.markEnding,
    fit: zoom.fit
  };
}

// Each vertex's group, and the group of each entry of its list.
function vertexAndEntryGroups(data, groupOf) {
  var vertexGroup = [], entryGroup = [];
  for (var v = 0; v < data.vertices; ++v) {
    vertexGroup[v] = groupOf[String(v)] || null;
    var text = vertexGroup[v] && vertexGroup[v].querySelector('text');
    // A vertex is labelled with its id alone: what else it is, the arrays
    // say, beside.
    if (text) text.textContent = String(v);
    entryGroup[v] = data.lists[v].map(function (w) { return groupOf[v + '->' + w] || null; });
  }
  return { vertices: vertexGroup, entries: entryGroup };
}

// The marks that the steps set on the vertices' and edges' groups.
function makePictureMarks(data, marks, picture, groups) {
  var vertexGroup = groups.vertices, entryGroup = groups.entries;
  // The marks of the vertices in `dirty`, as the steps set them.
  function drawVertices(state, dirty) {
    Object.keys(dirty).forEach(function (key) {
      marks.set(vertexGroup[+key], 'state', state.marks[+key]);
    });
  }

  // The vertex and the edge of the step, and the edges it drew.
  function markCurrent(step) {
    if (step.currentVertex !== undefined) marks.current(vertexGroup[step.currentVertex], 'current-vertex');
    if (step.currentEntry) marks.current(entryGroup[step.currentEntry.vertex][step.currentEntry.entry], 'current-edge');
    (step.changes || []).forEach(function (c) {
      if (c.do === 'append') marks.current(entryGroup[c.vertex][c.entry], 'current-edge');
    });
  }

  // The cycle, once the report shows it, and the boxes of strongly
  // connected vertices: the finished picture's, from the report on.
  var hasBoxes = !!picture.querySelector('g.cluster');
  function markEnding(report) {
    data.summary.cycleEdges.forEach(function (e) {
      marks.set(vertexGroup[e.from], 'ending', report ? 'on-cycle' : '');
      marks.set(entryGroup[e.from][e.entry], 'ending', report ? 'on-cycle' : '');
    });
    picture.classList.toggle('finished', report);
    marks.setShown('scc', report && hasBoxes);
  }

  return { drawVertices: drawVertices, markCurrent: markCurrent, markEnding: markEnding };
}

// The vertices' and edges' groups by their titles: "3", "3->5".
function pictureGroups(picture) {
  var groupOf = {};
  Array.prototype.forEach.call(picture.querySelectorAll('g.node, g.edge'), function (g) {
    var title = g.querySelector('title');
    if (title) groupOf[title.textContent] = g;
    // The drawing's own classes are the finished picture's; here each
    // element carries only the marks of the step shown.
    g.setAttribute('class', g.classList.contains('node') ? 'node' : 'edge');
  });
  return groupOf;
}

// A large drawing is split into several SVG elements laid one over the
// other, each with its share of the vertices and edges in their order:
// the browser paints an SVG element again whole when one mark in it
// changes, so a step repaints only the shares it changes. The layers, and
// the box that stacks them (null for a drawing left whole).
function splitPicture(picture, svg) {
  var layers = [svg], stack = null;
  var graph = svg && svg.querySelector('g.graph'), share = 150;
  if (!graph) return { layers: layers, stack: stack };
  var items = Array.prototype.filter.call(graph.children, function (g) {
    return g.classList.contains('node') || g.classList.contains('edge');
  });
  if (items.length <= 2 * share) return { layers: layers, stack: stack };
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
  return { layers: layers, stack: stack };
}

// Zoom: the drawing fits its box, but never so small that a vertex label
// falls under 12 pixels; beyond that the box scrolls.
function makePictureZoom(picture, svg, layered) {
  var natural = svg ? svg.viewBox.baseVal : null, zoom = 1, fitted = 1;
  var labelSize = 14;
  var label = svg && svg.querySelector('g.node text');
  if (label && label.getAttribute('font-size')) labelSize = parseFloat(label.getAttribute('font-size'));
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
    layered.layers.forEach(function (layer) {
      layer.setAttribute('width', width);
      layer.setAttribute('height', height);
    });
    if (layered.stack) {
      var style = layered.stack.style;
      style.width = width + 'px';
      style.height = height + 'px';
      style.aspectRatio = natural.width + ' / ' + natural.height;
    }
  }
  return {
    fit: fit,
    set: setZoom,
    get: function () { return zoom; },
    isFitted: function () { return zoom === fitted; }
  };
}

// The buttons, or the wheel with Ctrl, zoom.
function listenToZoom(picture, zoom) {
  byId('zoom-in').addEventListener('click', function () { zoom.set(zoom.get() * 1.25); });
  byId('zoom-out').addEventListener('click', function () { zoom.set(zoom.get() / 1.25); });
  byId('zoom-fit').addEventListener('click', zoom.fit);
  picture.addEventListener('wheel', function (e) {
    if (!e.ctrlKey) return;
    e.preventDefault();
    zoom.set(zoom.get() * (e.deltaY < 0 ? 1.1 : 1 / 1.1));
  }, { passive: false });
}

// Dragging with the first button scrolls the box.
function listenToPan(picture) {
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
}

// The box changes as the legend grows and shrinks with the marks on
// screen: the drawing follows, unless the learner has zoomed.
function followPictureBox(picture, zoom) {
  var boxSize = '';
  function refit() {
    var box = picture.getBoundingClientRect(), size = box.width + 'x' + box.height;
    if (size === boxSize) return;
    boxSize = size;
    if (zoom.isFitted()) zoom.fit();
  }
  if (window.ResizeObserver) new window.ResizeObserver(refit).observe(picture);
  else window.addEventListener('resize', refit);
}
