// The panel of the arrays of DirectedCycle: wasVisited, fromVertex and
// onStack, a row per array (a column per vertex) for a few vertices, a row
// per vertex for many. A step redraws the cells of the vertices it
// changed: O(those).
/* exported makeArrays */

function makeArrays(data, marks) {
  var n = data.vertices;
  var table = byId('arrays-table'), cell = { wasVisited: [], fromVertex: [], onStack: [] };
  var names = ['wasVisited', 'fromVertex', 'onStack'];
  var body = element('tbody');
  if (n <= 16) {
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
    table.appendChild(thead);
    names.forEach(function (name) {
      var row = element('tr'), th = element('th', '', name);
      th.scope = 'row';
      row.appendChild(th);
      for (var j = 0; j < n; ++j) {
        cell[name][j] = row.appendChild(element('td'));
      }
      body.appendChild(row);
    });
  } else {
    // One row per vertex, for a long scroll. The rows are laid out as
    // boxes of a fixed size, not by the table's layout, which lays all
    // of a few thousand rows out again when one cell changes; the roles
    // keep the table a table for screen readers.
    table.classList.add('wide');
    table.setAttribute('role', 'table');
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
    table.appendChild(thead2);
    for (var k = 0; k < n; ++k) {
      var r = element('tr'), label = element('th', '', String(k));
      label.scope = 'row';
      label.setAttribute('role', 'rowheader');
      r.setAttribute('role', 'row');
      r.appendChild(label);
      names.forEach(function (name) {
        cell[name][k] = r.appendChild(element('td'));
        cell[name][k].setAttribute('role', 'cell');
      });
      body.appendChild(r);
    }
    thead2.setAttribute('role', 'rowgroup');
    body.setAttribute('role', 'rowgroup');
  }
  table.appendChild(body);

  // The cells of the vertices in `dirty` (an object keyed by vertex).
  function draw(state, dirty) {
    var shown = !!state.panels.arrays;
    Object.keys(dirty).forEach(function (key) {
      var vid = +key;
      names.forEach(function (name) {
        cell[name][vid].textContent = shown ? String(state[name][vid]) : '';
      });
    });
    byId('arrays-none').hidden = shown;
    table.hidden = !shown;
  }

  // The entries the step changed, boxed.
  function markCurrent(step) {
    (step.changes || []).forEach(function (c) {
      if (c.do === 'set') marks.current(cell[c.array][c.vertex], 'changed');
    });
  }

  return { draw: draw, markCurrent: markCurrent };
}
