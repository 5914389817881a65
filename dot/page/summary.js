// The panel of the whole search in short, shown at the last step: its
// text is made once, O(the graph).
/* exported makeSummary */

function makeSummary(data) {
  var sum = data.summary, steps = data.steps, parts = [];
  parts.push('Verdict: ' + (sum.hasCycle ? 'not a DAG; the cycle ' + sum.cycle.join(ARROW) + ' (printed at step ' +
    (sum.cycleStep + 1) + ')' : 'a DAG'));
  if (sum.hasCycle) {
    var closing = steps[sum.cycleStep];
    parts.push('Closed by the edge ' + closing.v + ARROW + data.lists[closing.v][closing.e] + '. Only one cycle is ' +
      'reported: once cycleFound is not empty, every dfs returns at step 5a before its next entry, so no edge is ' +
      'examined after that one.');
  }
  parts.push('Discovery order: ' + (sum.discovery.length ? sum.discovery.join(', ') : 'none'));
  if (sum.hasCycle) {
    parts.push('Finishing order (step 6 reached): ' + (sum.finishing.length ? sum.finishing.join(', ') : 'none'));
  } else {
    parts.push('Finishing order: ' + (sum.finishing.length ? sum.finishing.join(', ') : 'none'));
    parts.push('Topological order (the finishing order reversed): ' +
      (sum.topological && sum.topological.length ? sum.topological.join(', ') : 'none'));
  }
  parts.push('onStack still true at the end: ' + (sum.leftOnStack.length ? sum.leftOnStack.join(', ') : 'none'));
  parts.push('List entries never examined: ' + (sum.unexamined.length ? sum.unexamined.map(function (p) {
    return p[0] + ARROW + data.lists[p[0]][p[1]] + ' (entry ' + (p[1] + 1) + ' of ' + p[0] + '\'s list)';
  }).join(', ') : 'none'));
  byId('summary-text').textContent = parts.join('\n');

  function show(shown) { byId('summary-panel').hidden = !shown; }

  return { show: show };
}
