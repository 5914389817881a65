// The panel of cycleFound and hasCycle(), and copyStack in the report.
// A stack changes at its top only: a step redraws O(the entries it
// pushed or popped).
/* exported makeStacks */

function makeStacks(marks) {
  var cycleList = byId('cycle-list'), copyList = byId('copy-list');
  var cycleItems = [], copyItems = [];

  // The entries below the top stay as drawn.
  function showStack(list, items, values) {
    while (items.length > values.length) list.removeChild(items.pop());
    var i = items.length;
    while (i > 0 && items[i - 1].textContent !== String(values[i - 1])) --i;
    for (; i < values.length; ++i) {
      if (i === items.length) items.push(list.appendChild(element('li')));
      items[i].textContent = String(values[i]);
    }
  }

  function draw(state) {
    showStack(cycleList, cycleItems, state.cycleFound);
    byId('cycle-empty').hidden = state.cycleFound.length > 0;
    var hasCycle = state.values.hasCycle;
    byId('has-cycle').textContent = hasCycle === undefined || hasCycle === null ? '' : String(hasCycle);
    byId('copy-panel').hidden = !state.panels.copyStack;
    showStack(copyList, copyItems, state.copyStack);
    byId('copy-empty').hidden = state.copyStack.length > 0;
    byId('cycle-panel').hidden = !state.panels.cycleFound;
  }

  // The entry the step pushed.
  function markCurrent(step) {
    (step.changes || []).forEach(function (c) {
      if (c.do === 'push' && c.stack === 'cycleFound' && cycleItems.length) {
        marks.current(cycleItems[cycleItems.length - 1], 'changed');
      }
    });
  }

  return { draw: draw, markCurrent: markCurrent };
}
