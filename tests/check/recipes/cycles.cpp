// A learner's directed-cycles in C++, short and correct: the recipes'
// class builds it as a submission. recipes_test.py derives the learner who
// puts each new list entry at the head from the line marked "append".
#include <iostream>
#include <limits>
#include <stack>
#include <vector>

using namespace std;

// Reads a directed graph from standard input as adjacency lists, searches it depth-first and
// prints the first cycle found, or that there is none. Entry fills adj one pair at a time; main
// then sizes the marks that dfs shares through globals. A cycle left on cycleFound both ends the
// search and gives main its verdict. Input that is not a number is dropped to the end of its line
// and asked for again, while end of input comes back as -1, which main takes as the end of entry.
int getIntegerInput() {
    int num;
    cin >> num;
    while (cin.fail()) {
        if (cin.eof()) return -1;  // end of input ends entry
        cin.clear();
        cin.ignore(numeric_limits<streamsize>::max(), '\n');
        cout << "That's not an integer - please try again: ";
        cin >> num;
    }
    return num;
}

vector<vector<int>> adj;
vector<int> fromVertex;
vector<bool> wasVisited, onStack;
stack<int> cycleFound;

void dfs(int vid) {
    wasVisited[vid] = onStack[vid] = true;
    for (int w : adj[vid]) {
        // One cycle is enough: every caller still looping returns here at its next entry. That
        // skips the clearing of onStack, but no later call reads those marks, since this test
        // comes first.
        if (!cycleFound.empty()) return;
        if (!wasVisited[w]) {
            fromVertex[w] = vid;
            dfs(w);
        } else if (onStack[w]) {
            cout << "dfs(): vertex " << w << " is a repeat - cycle found!\n";
            cycleFound.push(w);
            // Walks back from vid to w, which is on the current path. With 0 1, 1 2, 2 3, 3 4, 4 2
            // the pushes are 2, 4, 3, 2, so main prints 2, 3, 4, 2.
            for (int x = vid; x != w; x = fromVertex[x]) cycleFound.push(x);
            cycleFound.push(w);
        }
    }
    // Off the path but still visited: with 0 1, 0 2, 2 1, vertex 1 is met again from 2 and is no
    // cycle.
    onStack[vid] = false;
}

int main() {
    int N = 5;
    cout << "Directed Graphs - Finding Directed Cycles (Solution) \n";
    cout << " How many nodes do you want in your graph(ex: 5)? ";
    cin >> N;
    cout << "NOTE: All vertex IDs must be from zero to " << N - 1 << " (inclusive)\n";
    // Must come before the resize, where a negative count would turn into a huge unsigned size.
    if (N < 0) {
        cout << "Graph: vertex count " << N << " is negative. Abort.\n";
        return 1;
    }
    adj.resize(N);
    cout << "Enter pairs of ids, or any negative pair of values when done entering pairs\n";
    cout << "You can enter the entire graph on one line like this: 0 1  1 2  2 3  3 4  4 2 -1 -1\n";
    for (;;) {
        cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
             << " (separated by a space, then return): ";
        int x = getIntegerInput();
        int y = getIntegerInput();
        if (x < 0 || y < 0) break;
        if (x >= N || y >= N) {
            cout << "AddEdge: edge " << x << ", " << y << "is out of bounds 0, " << N - 1 << ". Abort.\n";
        } else if (x == y) {
            cout << "AddEdge: edge " << y << ", " << y << "is a self-referencing loop. Abort.\n";
        } else {
            bool seen = false;
            for (int id : adj[x]) seen = seen || id == y;
            if (seen)
                cout << "addAdj(): duplicate adjacency " << y << " already exists for " << x
                     << ". Ignorning add for " << y << '\n';
            else
                adj[x].push_back(y);  // append
        }
        cout << "\nAdjacencies: All Vertices and their respective adj lists:\n";
        for (int i = 0; i < N; i++) {
            cout << i << "-> ";
            for (int id : adj[i]) cout << id << ", ";
            cout << '\n';
        }
    }
    cout << "\nReady to perform cycle search?\n";
    fromVertex.assign(N, -1);
    wasVisited.assign(N, false);
    onStack.assign(N, false);
    for (int vid = 0; vid < N; vid++)
        if (!wasVisited[vid]) dfs(vid);
    if (!cycleFound.empty()) {
        cout << "This graph is not a DAG\n";
        cout << "... because I found least one cycle: \n";
        for (; !cycleFound.empty(); cycleFound.pop()) cout << cycleFound.top() << ", ";
        cout << '\n';
    } else {
        cout << "This graph does not have any cycles... so it IS a DAG (directed acyclic graph)\n";
    }
    return 0;
}
