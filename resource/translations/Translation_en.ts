<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ModelSelectDlg</name>
    <message>
        <source>Model selection</source>
        <translation>Model selection</translation>
    </message>
    <message>
        <source>型號選擇</source>
        <translation>Model selection</translation>
    </message>
    <message>
        <source>型号选择</source>
        <translation>Model selection</translation>
    </message>
</context>
<context>
    <name>ModelSelectDlgClass</name>
    <message>
        <source>ModelSelectDlg</source>
        <translation>ModelSelectDlg</translation>
    </message>
    <message>
        <source>D-PL410</source>
        <translation>D-PL410</translation>
    </message>
    <message>
        <source>D-PL412</source>
        <translation>D-PL412</translation>
    </message>
    <message>
        <source>D-PL416</source>
        <translation>D-PL416</translation>
    </message>
</context>
<context>
    <name>WarnningDlg</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>重置输出</source>
        <translation>Output Reset</translation>
    </message>
    <message>
        <source>输出配置清空或恢复默认</source>
        <translation>Output configuration is cleared
or restored to default</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>WarnningDlgClass</name>
    <message>
        <source>WarnningDlg</source>
        <translation>WarnningDlg</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Yes</translation>
    </message>
</context>
</TS>
