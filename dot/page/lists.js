// The panel of the adjacency lists, each entry with the role it has taken,
// and the same role on its edge in the picture. A step redraws the lists
// and the entries it touched: O(those).
/* exported makeLists */

function makeLists(data, marks, picture) {
  var n = data.vertices, box = byId('lists-lines');
  var line = [], entries = [];
  for (var i = 0; i < n; ++i) {
    var item = element('div', 'list-line');
    item.appendChild(element('span', 'list-head', i + '->'));
    line[i] = box.appendChild(item);
    entries[i] = [];
  }

  // The lists grown or shrunk since the last drawing, by vertex.
  function drawLists(state, dirty) {
    Object.keys(dirty).forEach(function (key) {
      var x = +key, list = state.lists[x], items = entries[x];
      while (items.length > list.length) line[x].removeChild(items.pop());
      while (items.length < list.length) {
        var e = items.length;
        items.push(line[x].appendChild(element('span', 'entry', list[e] + ', ')));
      }
    });
  }

  // Every edge drawn so far has a mark: its role, or not examined yet.
  // Only the entries touched (keys "x,e") are visited, each once per jump.
  function drawRoles(state, touched) {
    Object.keys(touched).forEach(function (key) {
      var parts = key.split(','), x = +parts[0], e = +parts[1];
      var drawn = e < state.lists[x].length;
      if (e >= picture.entries(x)) return;
      var mark = drawn ? state.roles[x][e] || 'unexamined' : 'absent';
      marks.set(picture.entry(x, e), 'role', mark);
      var item = entries[x][e];
      if (item) item.setAttribute('data-role', drawn ? mark : '');
    });
  }

  // The entry of the step, and the entries it appended.
  function markCurrent(step) {
    var at = step.currentEntry;
    if (at) marks.current(entries[at.vertex][at.entry], 'current-entry');
    (step.changes || []).forEach(function (c) {
      if (c.do === 'append') marks.current(entries[c.vertex][c.entry], 'current-entry');
    });
  }

  return { drawLists: drawLists, drawRoles: drawRoles, markCurrent: markCurrent };
}
