// The panel of the whole search in short, its sentences as the data gives
// them: made once, O(their text).
/* exported makeSummary */

function makeSummary(data) {
  byId('summary-text').textContent = data.summary.sentences.join('\n');

  function show(shown) { byId('summary-panel').hidden = !shown; }

  return { show: show };
}
