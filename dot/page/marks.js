// What every panel of the page shares: finding and making elements, and
// the marks (classes) set on them, counted so that the legend shows the
// marks on screen now. Setting a mark costs O(1).
/* exported byId, element, makeMarks */

function byId(id) { return document.getElementById(id); }

function element(tag, className, text) {
  var e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function makeMarks() {
  // Each element has at most one mark of a kind, kept on the element.
  var onScreen = {};
  function count(mark, by) {
    if (!mark) return;
    onScreen[mark] = (onScreen[mark] || 0) + by;
  }
  function set(g, kind, mark) {
    if (!g) return;
    var key = 'mark_' + kind, old = g[key] || '';
    if (old === mark) return;
    if (old) g.classList.remove(old);
    if (mark) g.classList.add(mark);
    count(old, -1);
    count(mark, 1);
    g[key] = mark;
  }

  // The marks of the step shown (the current vertex, edge, entry, the
  // changed cells): taken off all at once when the next step is shown.
  var currentMarks = [];
  function clearCurrent() {
    currentMarks.forEach(function (m) { set(m, 'current', ''); });
    currentMarks = [];
  }
  function current(g, name) {
    if (!g) return;
    set(g, 'current', name);
    currentMarks.push(g);
  }

  // The legend: one sample and its words for each mark on screen now.
  var legendItems = Array.prototype.slice.call(document.querySelectorAll('#legend li[data-mark]'));
  function showLegend() {
    legendItems.forEach(function (item) {
      item.hidden = !(onScreen[item.getAttribute('data-mark')] > 0);
    });
  }

  return {
    set: set, clearCurrent: clearCurrent, current: current, showLegend: showLegend,
    // A mark on screen that no element carries (the boxes of the picture).
    setShown: function (mark, shown) { onScreen[mark] = shown ? 1 : 0; }
  };
}
