// One entry of an adjacency list.
#ifndef DIRECTED_CYCLES_NODE_H
#define DIRECTED_CYCLES_NODE_H

class Node {
public:
    explicit Node(int _id);

    int id;
    Node* next;
};

#endif
