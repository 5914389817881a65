// The panel of the pass of the entry loop: what was typed, the pair read
// and the program's reply. O(the pass's text) a step.
/* exported makePass */

function makePass(data) {
  function draw(step) {
    var panel = byId('pass-panel'), p = step.pass;
    panel.hidden = !p;
    if (!p) return;
    var typed = p.typed && p.typed.length ? p.typed.join('\n') : '';
    byId('pass-typed').textContent = typed || (data.echoed ? '(nothing typed on this line: the pair was read from what was typed before)' :
      '(not in the transcript: the input was piped, so the pair is known from the program\'s reply)');
    byId('pass-typed').classList.toggle('absent', !typed);
    byId('pass-pair').textContent = p.pair ? 'x = ' + p.pair[0] + ', y = ' + p.pair[1] : 'none';
    var replies = [];
    for (var r = 0; r < (p.retries || 0); ++r) replies.push('That\'s not an integer - please try again: ');
    if (p.message) replies.push(p.message);
    if (p.outcome === 'added' || p.outcome === 'duplicate' || p.outcome === 'outOfBounds' || p.outcome === 'selfLoop') {
      replies.push('(then printAdj: the lists, as in the panel of the adjacency lists)');
    }
    byId('pass-reply').textContent = replies.join('\n') || '(nothing)';
  }

  return { draw: draw };
}
