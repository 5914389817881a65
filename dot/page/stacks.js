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

  function draw(state, report) {
    showStack(cycleList, cycleItems, state.cycleFound);
    byId('cycle-empty').hidden = state.cycleFound.length > 0;
    byId('has-cycle').textContent = state.arrays ? String(state.cycleFound.length > 0) : '';
    byId('copy-panel').hidden = !report;
    showStack(copyList, copyItems, state.copyStack);
    byId('copy-empty').hidden = state.copyStack.length > 0;
    // dc, and so cycleFound, exist from the constructor on.
    byId('cycle-panel').hidden = !state.arrays;
  }

  function markCurrent(step) {
    if (step.a === 'cyclePush' && cycleItems.length) marks.current(cycleItems[cycleItems.length - 1], 'changed');
  }

  return { draw: draw, markCurrent: markCurrent };
}
